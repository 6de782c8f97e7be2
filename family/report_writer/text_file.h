// Whole-file reads and writes of the writer's files (models and reports) through the
// platform's files, so that Windows paths from the registry work as they are.
//
// REQUIRES: nothing; each call opens and closes its file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vq::report_writer {

// The file's bytes; false when it cannot be opened or read, or holds more than
// `max_size` bytes.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::size_t max_size);

// Creates or replaces the file with the bytes. On any failure no file is left under
// the name (a partly written one is deleted) and the result is false.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace vq::report_writer
