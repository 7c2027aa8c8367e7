#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <optional>

#include "service/Records.h"
#include "service/Storage.h"

namespace service {

// The current notice of each language, read from the storage at most once
// per time-to-live: every game fetches it, and it changes a few times a
// day. A notice added or retired shows within the time-to-live, on every
// instance sharing the database.
class NoticeCache {
public:
    NoticeCache(Storage& storage, std::chrono::milliseconds ttl) : storage_(storage), ttl_(ttl) {}

    // lang is 0 or 1.
    std::optional<Notice> current(int lang);

private:
    struct Entry {
        std::chrono::steady_clock::time_point fetched;
        bool valid = false;
        std::optional<Notice> notice;
    };

    Storage& storage_;
    std::chrono::milliseconds ttl_;
    std::mutex mutex_;
    std::array<Entry, 2> entries_;
};

}  // namespace service
