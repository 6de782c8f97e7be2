/*
 * Loads the test settings from a JSON file and keeps the last parsed copy in a process-wide cache.
 * CurrentSettings checks the file's path, time and size on each call and parses again only when
 * one of them differs. WriteSettings replaces the file and leaves the cache alone, so the new
 * content arrives through that same check.
 */
#include "family/stand_in_settings.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/machine_root.h"

namespace vq::family {
namespace {

using nlohmann::json;

// The mutex guards all the other fields. The -1 values mean that no file has been loaded.
struct Cache {
  std::mutex mutex;
  std::string path;
  long long mtime = -1;
  long long size = -1;
  StandInSettings settings;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

HRESULT ResultOf(const json& v) {
  // Going through 32 unsigned bits lets both spellings of a code work: -2147467259 and 2147500037
  // each give 0x80004005.
  if (v.is_number_integer()) return static_cast<HRESULT>(static_cast<std::uint32_t>(v.get<std::int64_t>()));
  // Base 0 takes the base from the prefix, so "0x80004005" is read as hexadecimal.
  if (v.is_string()) return static_cast<HRESULT>(std::stoul(v.get<std::string>(), nullptr, 0));
  throw std::invalid_argument("result");
}

StandInSettings Parse(const std::string& text) {
  StandInSettings s;
  json j = json::parse(text);
  s.log_calls = j.value("log_calls", false);
  for (const json& f : j.value("faults", json::array())) {
    FaultRule rule;
    // A rule without a component or a result throws, and CurrentSettings then drops the whole
    // file, not just that rule.
    rule.component = f.at("component").get<std::string>();
    rule.slot = f.value("slot", -1);
    rule.method = f.value("method", "");
    rule.result = ResultOf(f.at("result"));
    s.faults.push_back(rule);
  }
  return s;
}

}  // namespace

bool FaultRule::Matches(const std::string& c, int s, const std::string& m) const {
  // A count of 0 is used up; a negative one keeps matching. When a method is set, the slot is not
  // compared.
  if (c != component || times == 0) return false;
  return method.empty() ? slot == s : method == m;
}

std::string StandInFolder() {
  std::string settings = vq::platform::MachinePath("family/settings.json");  // creates the folder
  return settings.substr(0, settings.rfind('/'));
}

StandInSettings CurrentSettings() {
  // Built without StandInFolder, so that looking up settings does not create the folder.
  std::string path = vq::platform::MachineRoot() + "/family/settings.json";
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    cache.path = path;
    cache.mtime = -1;
    cache.size = -1;
    cache.settings = {};
    return {};
  }
  long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  // The path is compared too, because the machine root can change within a process.
  if (cache.path == path && cache.mtime == mtime && cache.size == st.st_size) return cache.settings;
  // The stamp is stored before parsing, so a file that fails is reported once and not again until
  // it changes.
  cache.path = path;
  cache.mtime = mtime;
  cache.size = st.st_size;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    cache.settings = Parse(text.str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: not stand-in settings (%s); ignored\n", path.c_str(), e.what());
    cache.settings = {};
  }
  return cache.settings;
}

void WriteSettings(const StandInSettings& settings) {
  json faults = json::array();
  for (const FaultRule& f : settings.faults) {
    json o{{"component", f.component}, {"result", static_cast<std::int64_t>(f.result)}};
    // One key is enough: on reading, the missing one gets the default that makes Matches use the
    // other.
    if (f.method.empty()) o["slot"] = f.slot; else o["method"] = f.method;
    faults.push_back(o);
  }
  std::string path = StandInFolder() + "/settings.json";
  // Written beside the real file and then renamed over it, so that a process reading meanwhile
  // does not find half a file.
  std::string temporary = path + ".new";
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << json{{"log_calls", settings.log_calls}, {"faults", faults}}.dump(1) << "\n";
  }
  std::rename(temporary.c_str(), path.c_str());
}

}  // namespace vq::family
