// Typed reading of the fields of one JSON file of a company fixture, with errors
// that name the file and the place: "titles.json: [3].splits[0].amount: ...".
//
// Each reader throws FixtureError on a missing or malformed field; the fixture
// reader catches it and hands the text back. Texts are converted from the file's
// UTF-8 to Windows-1252 and checked against their room in the records.
// REQUIRES: the json values outlive the calls.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace vq::family {

class FixtureError : public std::runtime_error {
 public:
  explicit FixtureError(const std::string& what) : std::runtime_error(what) {}
};

class JsonFields {
 public:
  JsonFields(std::string file, const nlohmann::json& object, std::string where);

  // The same file, one level down ("[3]", "splits[0]").
  JsonFields Child(const nlohmann::json& object, const std::string& where) const;

  bool Has(const char* key) const;
  // The array under key (an empty one when absent and not required).
  const nlohmann::json& Array(const char* key, bool required = false) const;
  const nlohmann::json& Object(const char* key, bool required = false) const;

  // Windows-1252 text of at most max_bytes bytes.
  std::string Text(const char* key, std::size_t max_bytes, bool required = true,
                   const std::string& fallback = "") const;
  std::int64_t Integer(const char* key, std::int64_t min, std::int64_t max, bool required = true,
                       std::int64_t fallback = 0) const;
  std::int64_t Amount(const char* key, bool required = true) const;
  std::uint16_t Date(const char* key, bool required = true) const;
  bool Flag(const char* key, bool fallback) const;
  // One character out of `allowed`; fallback when absent.
  char Letter(const char* key, const char* allowed, char fallback) const;

  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
  const std::string& file() const { return file_; }

 private:
  const nlohmann::json* Find(const char* key) const;

  std::string file_;
  const nlohmann::json& object_;
  std::string where_;
};

// Reads and parses one file; a missing file gives nothing when not required.
std::optional<nlohmann::json> ReadJsonFile(const std::string& folder, const std::string& name, bool required);

}  // namespace vq::family
