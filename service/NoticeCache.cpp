/*
 * Keeps one entry per language behind one mutex, held during the storage read too, so simultaneous
 * callers share a single refresh; "no notice" is cached as well.
 */
#include "service/NoticeCache.h"

namespace service {

std::optional<Notice> NoticeCache::current(int lang) {
    if (ttl_.count() <= 0) return storage_.currentNotice(lang);
    auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    Entry& e = entries_.at(static_cast<std::size_t>(lang));
    if (!e.valid || now - e.fetched >= ttl_) {
        e.notice = storage_.currentNotice(lang);  // throws before the entry is marked valid
        e.fetched = now;
        e.valid = true;
    }
    return e.notice;
}

}  // namespace service
