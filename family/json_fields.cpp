/*
 * Reads typed fields from one JSON object and throws FixtureError, with the file and the place,
 * when a field is missing, ill-typed or out of range. The getters look a field up through Find,
 * report through Fail and return a fallback, zero or an empty value for an absent optional field.
 * Child goes one level down and lengthens the place, so a nested object still reports its whole
 * path. ReadJsonFile supplies the parsed document to start from.
 */
#include "family/json_fields.h"

#include <fstream>
#include <sstream>

#include "family/fixture_values.h"
#include "platform/text_encoding.h"

namespace vq::family {

using nlohmann::json;

JsonFields::JsonFields(std::string file, const json& object, std::string where)
    : file_(std::move(file)), object_(object), where_(std::move(where)) {
  if (!object_.is_object()) throw FixtureError(file_ + ": " + (where_.empty() ? "the file" : where_) +
                                               " should be an object");
}

// An index joins directly and a name with a dot: "accounts[0]" and "splits[1]" give
// "accounts[0].splits[1]". Below the top level the given place must not be empty, because its
// first character is read.
JsonFields JsonFields::Child(const json& object, const std::string& where) const {
  std::string path = where_.empty() ? where : (where.front() == '[' ? where_ + where : where_ + "." + where);
  return JsonFields(file_, object, path);
}

// Always throws; the getters rely on that and use the value right after their check. An empty key
// blames the object itself.
void JsonFields::Fail(const std::string& key, const std::string& problem) const {
  std::string place = where_;
  if (!key.empty()) place += place.empty() ? key : "." + key;
  throw FixtureError(file_ + ": " + (place.empty() ? "" : place + ": ") + problem);
}

// An explicit null counts as absent, so it fails a required field and gives the fallback for an
// optional one.
const json* JsonFields::Find(const char* key) const {
  auto it = object_.find(key);
  return it == object_.end() || it->is_null() ? nullptr : &*it;
}

bool JsonFields::Has(const char* key) const { return Find(key) != nullptr; }

const json& JsonFields::Array(const char* key, bool required) const {
  // Static, so that the returned reference stays valid after the call.
  static const json kEmpty = json::array();
  const json* v = Find(key);
  if (!v) {
    if (required) Fail(key, "is missing");
    return kEmpty;
  }
  if (!v->is_array()) Fail(key, "should be a list");
  return *v;
}

const json& JsonFields::Object(const char* key, bool required) const {
  static const json kEmpty = json::object();
  const json* v = Find(key);
  if (!v) {
    if (required) Fail(key, "is missing");
    return kEmpty;
  }
  if (!v->is_object()) Fail(key, "should be an object");
  return *v;
}

std::string JsonFields::Text(const char* key, std::size_t max_bytes, bool required,
                             const std::string& fallback) const {
  const json* v = Find(key);
  if (!v) {
    if (required) Fail(key, "is missing");
    return fallback;
  }
  if (!v->is_string()) Fail(key, "should be a text");
  std::string text = vq::platform::Cp1252FromUtf8(v->get<std::string>());
  // The limit applies to the Windows-1252 form, one byte per character: "DISPONÍVEL" counts 10,
  // though its UTF-8 form has 11 bytes.
  if (text.size() > max_bytes)
    Fail(key, "\"" + v->get<std::string>() + "\" is longer than " + std::to_string(max_bytes) + " characters");
  // Has to be unsigned: where char is signed, 0xCD would be negative and pass for a control
  // character.
  for (unsigned char c : text)
    if (c < 0x20) Fail(key, "holds a control character");
  return text;
}

std::int64_t JsonFields::Integer(const char* key, std::int64_t min, std::int64_t max, bool required,
                                 std::int64_t fallback) const {
  const json* v = Find(key);
  if (!v) {
    if (required) Fail(key, "is missing");
    return fallback;
  }
  if (!v->is_number_integer()) Fail(key, "should be a whole number");
  // Values above INT64_MAX are capped, since a plain conversion would turn them negative and they
  // could slip into a range that allows negatives.
  std::int64_t n = v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                       ? INT64_MAX
                       : v->get<std::int64_t>();
  if (n < min || n > max)
    Fail(key, std::to_string(n) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
  return n;
}

std::int64_t JsonFields::Amount(const char* key, bool required) const {
  const json* v = Find(key);
  if (!v) {
    if (required) Fail(key, "is missing");
    return 0;
  }
  std::string text;
  if (v->is_string()) {
    text = v->get<std::string>();
  } else if (v->is_number_integer()) {
    // A whole number is taken as units, so 12 becomes 120000. A JSON number with a fraction is
    // refused, as binary fractions cannot hold most decimals exactly.
    text = v->dump();
  } else {
    Fail(key, "should be an amount text like \"1234.56\"");
  }
  auto amount = ParseAmount(text);
  if (!amount) Fail(key, "\"" + text + "\" is not an amount like \"1234.56\" (at most four decimals)");
  return *amount;
}

std::uint16_t JsonFields::Date(const char* key, bool required) const {
  const json* v = Find(key);
  if (!v) {
    if (required) Fail(key, "is missing");
    // 0 is free to mean no date, because ParseDate refuses it.
    return 0;
  }
  if (!v->is_string()) Fail(key, "should be a date text like \"2025-01-31\"");
  auto day = ParseDate(v->get<std::string>());
  if (!day) Fail(key, "\"" + v->get<std::string>() + "\" is not a date from 1848-01-01 to 2027-06-04 like \"2025-01-31\"");
  return *day;
}

bool JsonFields::Flag(const char* key, bool fallback) const {
  const json* v = Find(key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(key, "should be true or false");
  return v->get<bool>();
}

char JsonFields::Letter(const char* key, const char* allowed, char fallback) const {
  const json* v = Find(key);
  if (!v) return fallback;
  // The size is in UTF-8 bytes, so an accented letter is refused too.
  if (!v->is_string() || v->get<std::string>().size() != 1 ||
      std::string(allowed).find(v->get<std::string>()[0]) == std::string::npos)
    Fail(key, std::string("should be one of the letters ") + allowed);
  return v->get<std::string>()[0];
}

std::optional<json> ReadJsonFile(const std::string& folder, const std::string& name, bool required) {
  std::string path = folder + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (required) throw FixtureError(path + ": cannot be read");
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    // An empty file ends up here as a parse error and is not treated as missing.
    return json::parse(buffer.str());
  } catch (const json::parse_error& e) {
    throw FixtureError(path + ": not valid JSON (at byte " + std::to_string(e.byte) + ")");
  }
}

}  // namespace vq::family
