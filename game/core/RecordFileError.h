#pragma once

#include <cstddef>
#include <string>

#include "engine/Errors.h"

namespace Com::Quenby::Ostral::Utility {

// A record file that cannot be read or written. The message names the file,
// the record (counting from 0) and the byte offset where it went wrong.
class RecordFileError : public engine::ResourceError {
public:
    RecordFileError(const std::string& file, std::size_t record, std::size_t offset, const std::string& what)
        : engine::ResourceError(file + ": record " + std::to_string(record) + " at byte " + std::to_string(offset) +
                                ": " + what),
          record_(record),
          offset_(offset) {}

    std::size_t record() const { return record_; }
    std::size_t offset() const { return offset_; }

private:
    std::size_t record_;
    std::size_t offset_;
};

}  // namespace Com::Quenby::Ostral::Utility
