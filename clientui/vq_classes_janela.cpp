/*
 * Holds one process-wide map from class name to record, reached only under one lock, and fills it
 * with the library's two classes.
 */
#include "clientui/vq_classes_janela.h"

#include <map>
#include <mutex>

namespace {

std::mutex& TravaClasses() {
  static std::mutex trava;
  return trava;
}

std::map<std::string, VQ_CLASSE_JANELA>& Classes() {
  static std::map<std::string, VQ_CLASSE_JANELA> classes;
  return classes;
}

}  // namespace

BOOL RegistraClasse(const VQ_CLASSE_JANELA& classe) {
  std::lock_guard<std::mutex> trava(TravaClasses());
  return Classes().emplace(classe.nome, classe).second ? TRUE : FALSE;
}

std::optional<VQ_CLASSE_JANELA> ClasseRegistrada(const std::string& nome) {
  std::lock_guard<std::mutex> trava(TravaClasses());
  auto it = Classes().find(nome);
  if (it == Classes().end()) return std::nullopt;
  // The record is copied out while the lock is still held, so the caller keeps no reference into
  // the shared map.
  return it->second;
}

void RegistraClassesJanela() {
  RegistraClasse({kClasseAnimacao, CS_GLOBALCLASS | CS_SAVEBITS | CS_DBLCLKS, CursorClasse::kSeta, COLOR_MENU + 1});
  RegistraClasse({kClasseDica, CS_SAVEBITS, CursorClasse::kSeta, COLOR_INFOBK + 1});
}
