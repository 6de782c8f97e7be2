/*
 * Rejects method signatures that the marshaller's tables could not describe. CheckMethod first
 * gives every parameter a direction and a unique name, then sends each one through CheckParam,
 * which branches on pointer depth and turns to CheckCount for arrays. The first broken rule throws
 * through Fail with the parameter's line and name, so later parameters go unchecked and the
 * directions already set stay set.
 */
#include "platform/com/idlgen/method_checks.h"

#include <set>

#include "platform/com/idlgen/idl_lexer.h"

namespace vq::idl {

namespace {

void Fail(const Param& p, const std::string& what) {
  throw DefinitionError(p.line, "parameter '" + p.name + "': " + what);
}

bool IsPlainValue(const Type* t) { return !t->is_bstr && !(t->record && t->record->has_pointers); }

// Comparing c with &p as pointers gives declaration order because both point into m.params; p must
// therefore be the element itself, not a copy.
void CheckCount(const Method& m, const Param& p) {
  const Param* c = CountParam(m, p);
  if (!c) Fail(p, "size_is names no parameter '" + p.size_is + "'");
  if (c == &p) Fail(p, "an array cannot count itself");
  // Receivers check an array's count against its counting argument as they
  // meet the array, so that argument must have arrived first.
  if (c > &p) Fail(p, "size_is(" + p.size_is + ") must name a parameter before the array");
  if (!c->type->is_integer || !c->size_is.empty()) Fail(p, "size_is must name an integer parameter");
  bool callee_allocates = p.pointer_depth == 2;
  if (!p.size_is_pointee) {
    if (c->pointer_depth != 0) Fail(p, "size_is(" + c->name + ") names a pointer; write size_is(*" + c->name + ")");
  } else {
    if (c->pointer_depth != 1) Fail(p, "size_is(*" + c->name + ") needs a pointer to an integer");
    // With "[out] ULONG* n", size_is(*n) is refused for a T* array, whose length has to be known
    // going in, but accepted for T**, where the callee sets the count along with the array.
    if (!callee_allocates && !c->in) Fail(p, "the count of a caller's array must be known before the call");
  }
}

void CheckParam(const Method& m, const Param& p) {
  // The default direction is settled by now, so a retval written without [out] has become an input
  // and is refused here.
  if (p.retval && (!p.out || p.in || &p != &m.params.back())) {
    Fail(p, "retval goes on the last parameter, [out] only");
  }
  if (p.is_const && (p.out || p.pointer_depth == 0)) Fail(p, "const applies only to [in] pointers");
  switch (p.pointer_depth) {
    case 0:
      if (p.out) Fail(p, "an [out] parameter must be a pointer");
      if (!p.size_is.empty()) Fail(p, "size_is needs a pointer");
      if (!IsPlainValue(p.type) && !p.type->is_bstr) Fail(p, "a record holding pointers cannot pass by value");
      break;
    case 1:
      if (p.type->is_bstr) {
        if (!p.out) Fail(p, "BSTR* must be [out] or [in, out]; an input BSTR passes by value");
        if (!p.size_is.empty()) Fail(p, "arrays of BSTR are not supported");
        break;
      }
      // BSTR has left the switch by now, so a type that is not plain here is a record with
      // pointers.
      if (!IsPlainValue(p.type) && p.in) Fail(p, "a record holding pointers can only be [out]");
      if (!p.size_is.empty()) CheckCount(m, p);
      break;
    case 2:
      if (p.in || !p.out) Fail(p, "T** is an [out] array that the callee allocates");
      if (p.type->is_bstr) Fail(p, "arrays of BSTR are not supported");
      if (!p.size_is.empty()) CheckCount(m, p);
      break;
    default:
      Fail(p, "at most two levels of pointer");
  }
}

}  // namespace

const Param* CountParam(const Method& method, const Param& array) {
  for (const Param& p : method.params) {
    if (p.name == array.size_is) return &p;
  }
  return nullptr;
}

void CheckMethod(Method& method) {
  std::set<std::string> names;
  for (Param& p : method.params) {
    if (!p.in && !p.out) p.in = true;
    // Unique names matter to CountParam, which returns the first match.
    if (!names.insert(p.name).second) Fail(p, "declared twice");
  }
  for (const Param& p : method.params) CheckParam(method, p);
}

}  // namespace vq::idl
