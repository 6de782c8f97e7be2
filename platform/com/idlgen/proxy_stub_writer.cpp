#include "platform/com/idlgen/proxy_stub_writer.h"

#include <sstream>

#include "platform/com/idlgen/cpp_text.h"
#include "platform/com/idlgen/method_checks.h"

namespace vq::idl {

namespace {

// The methods of an interface and of its bases, in slot order.
std::vector<const Method*> AllMethods(const Interface& itf) {
  std::vector<const Method*> methods;
  if (itf.base) methods = AllMethods(*itf.base);
  for (const Method& m : itf.methods) methods.push_back(&m);
  return methods;
}

const char* KindName(const Param& p) {
  if (p.pointer_depth == 0) return p.type->is_bstr ? "ParamKind::kBstr" : "ParamKind::kValue";
  if (p.pointer_depth == 1) return p.type->is_bstr ? "ParamKind::kBstrPointer" : "ParamKind::kPointer";
  return "ParamKind::kAllocated";
}

std::string Flags(const Param& p) {
  std::string f;
  auto add = [&](const char* flag) { f += (f.empty() ? "" : " | ") + std::string(flag); };
  if (p.in) add("kIn");
  if (p.out) add("kOut");
  if (p.retval) add("kRetval");
  return f;
}

std::string CountInitializer(const Method& m, const Param& p) {
  if (p.size_is.empty()) return "{CountSource::kNone, 0, 0, false}";
  const Param* c = CountParam(m, p);
  std::size_t index = static_cast<std::size_t>(c - m.params.data());
  std::ostringstream s;
  s << "{" << (p.size_is_pointee ? "CountSource::kPointee" : "CountSource::kValue") << ", " << index << ", "
    << c->type->size << ", " << (c->type->is_signed ? "true" : "false") << "}";
  return s.str();
}

void WriteRecordDescs(std::ostream& out, const Record& r) {
  if (!r.has_pointers) return;
  out << "constexpr PointerFieldDesc kPointers_" << r.name << "[] = {\n";
  std::size_t count = 0;
  for (const Field& f : r.fields) {
    if (!f.is_pointer) continue;
    const Field* n = nullptr;
    for (const Field& g : r.fields) {
      if (g.name == f.size_is) n = &g;
    }
    out << "    {offsetof(" << r.name << ", " << f.name << "), sizeof(" << f.type->cpp_name << "), offsetof("
        << r.name << ", " << n->name << "), " << n->type->size << ", " << (n->type->is_signed ? "true" : "false")
        << "},\n";
    ++count;
  }
  out << "};\nconstexpr RecordDesc kRecord_" << r.name << " = {sizeof(" << r.name << "), kPointers_" << r.name
      << ", " << count << "};\n\n";
}

std::string Prefix(const Interface& itf, const Method& m) { return itf.name + "_" + m.cpp_name; }

void WriteMethodTables(std::ostream& out, const Interface& itf, const Method& m) {
  std::string id = Prefix(itf, m);
  if (!m.params.empty()) {
    out << "constexpr ParamDesc kParams_" << id << "[] = {\n";
    for (const Param& p : m.params) {
      bool has_record = p.type->record && p.type->record->has_pointers;
      out << "    {\"" << p.name << "\", " << KindName(p) << ", " << Flags(p) << ", sizeof("
          << p.type->cpp_name << "), " << CountInitializer(m, p) << ", "
          << (has_record ? "&kRecord_" + p.type->record->name : std::string("nullptr")) << "},\n";
    }
    out << "};\n";
  }
  out << "HRESULT Invoke_" << id << "(void* itf, void* const* a) {\n";
  if (m.params.empty()) out << "  (void)a;\n";
  out << "  return static_cast<" << itf.name << "*>(itf)->" << m.cpp_name << "(";
  for (std::size_t i = 0; i < m.params.size(); ++i) {
    out << (i ? ", " : "") << "*static_cast<" << ParamCppType(m.params[i]) << "*>(a[" << i << "])";
  }
  out << ");\n}\n";
}

void WriteInterface(std::ostream& out, const Interface& itf) {
  std::vector<const Method*> methods = AllMethods(itf);
  out << "// ---- " << itf.name << "\n";
  for (const Method* m : methods) WriteMethodTables(out, itf, *m);
  if (!methods.empty()) {
    out << "constexpr MethodDesc kMethods_" << itf.name << "[] = {\n";
    for (const Method* m : methods) {
      std::string id = Prefix(itf, *m);
      out << "    {" << m->slot << ", \"" << m->cpp_name << "\", "
          << (m->params.empty() ? std::string("nullptr") : "kParams_" + id) << ", " << m->params.size()
          << ", &Invoke_" << id << "},\n";
    }
    out << "};\n";
  }
  out << "\nclass Proxy_" << itf.name << " final : public " << itf.name << " {\n public:\n"
      << "  explicit Proxy_" << itf.name << "(ProxyChannel* channel) : channel_(channel) {}\n"
      << "  HRESULT QueryInterface(REFIID riid, void** ppv) override { return channel_->QueryInterface(riid, ppv); }\n"
      << "  ULONG AddRef() override { return channel_->AddRef(); }\n"
      << "  ULONG Release() override { return channel_->Release(); }\n";
  for (std::size_t k = 0; k < methods.size(); ++k) {
    const Method& m = *methods[k];
    out << "  HRESULT " << m.cpp_name << "(";
    for (std::size_t i = 0; i < m.params.size(); ++i) out << (i ? ", " : "") << ParamDeclaration(m.params[i]);
    out << ") override {\n";
    if (m.params.empty()) {
      out << "    return channel_->Invoke(kMethods_" << itf.name << "[" << k << "], nullptr);\n  }\n";
      continue;
    }
    out << "    void* args[] = {";
    for (std::size_t i = 0; i < m.params.size(); ++i) {
      out << (i ? ", " : "") << "&" << m.params[i].name;
    }
    out << "};\n    return channel_->Invoke(kMethods_" << itf.name << "[" << k << "], args);\n  }\n";
  }
  out << "\n private:\n  ProxyChannel* channel_;\n};\n\n";
  out << "void* CreateProxy_" << itf.name << "(ProxyChannel* channel) {\n"
      << "  return static_cast<" << itf.name << "*>(new Proxy_" << itf.name << "(channel));\n}\n"
      << "void DestroyProxy_" << itf.name << "(void* proxy) {\n"
      << "  delete static_cast<Proxy_" << itf.name << "*>(static_cast<" << itf.name << "*>(proxy));\n}\n\n";
}

}  // namespace

std::string WriteProxyStub(const Definition& def, const std::string& header_include) {
  std::ostringstream out;
  out << "// Generated by vq_idlgen from " << def.source_name << ". Do not edit.\n";
  out << "#include \"" << header_include << "\"\n\n#include \"platform/com/interface_desc.h\"\n\n";
  out << "namespace {\n\nusing vq::com::CountSource;\nusing vq::com::kIn;\nusing vq::com::kOut;\n"
      << "using vq::com::kRetval;\nusing vq::com::MethodDesc;\nusing vq::com::ParamDesc;\n"
      << "using vq::com::ParamKind;\nusing vq::com::PointerFieldDesc;\nusing vq::com::ProxyChannel;\n"
      << "using vq::com::RecordDesc;\n\n";
  for (const auto& r : def.records) WriteRecordDescs(out, *r);
  for (const auto& itf : def.interfaces) WriteInterface(out, *itf);
  if (!def.interfaces.empty()) {
    out << "constexpr vq::com::InterfaceDesc kInterfaces[] = {\n";
    for (const auto& itf : def.interfaces) {
      std::size_t count = AllMethods(*itf).size();
      out << "    {IID_" << itf->name << ", \"" << itf->name << "\", " << itf->slot_count << ", "
          << (count ? "kMethods_" + itf->name : std::string("nullptr")) << ", " << count << ", &CreateProxy_"
          << itf->name << ", &DestroyProxy_" << itf->name << "},\n";
    }
    out << "};\n";
  }
  out << "constexpr vq::com::ProxyStubModule kModule = {vq::com::kProxyStubAbiVersion, "
      << (def.interfaces.empty() ? std::string("GUID_NULL") : "IID_" + def.interfaces.front()->name) << ", "
      << (def.interfaces.empty() ? "nullptr" : "kInterfaces") << ", " << def.interfaces.size() << "};\n\n";
  out << "}  // namespace\n\n"
      << "extern \"C\" __attribute__((visibility(\"default\"))) const vq::com::ProxyStubModule* "
         "VqGetProxyStubModule() {\n  return &kModule;\n}\n";
  return out.str();
}

}  // namespace vq::idl
