/*
 * Connections come back newest first, and leased plus idle ones stay within the limit, because a
 * slot is counted in open_ before its connection is opened.
 */
#include "service/ConnectionPool.h"

namespace service {

ConnectionPool::ConnectionPool(Factory factory, std::size_t limit)
    : factory_(std::move(factory)), limit_(limit < 1 ? 1 : limit) {}

ConnectionPool::Lease ConnectionPool::lease() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return !idle_.empty() || open_ < limit_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    ++open_;
    // Opening runs unlocked so returns are not held up; if the factory throws, the counted slot is
    // freed and a waiter woken.
    lock.unlock();
    try {
        return Lease(*this, factory_());
    } catch (...) {
        lock.lock();
        --open_;
        returned_.notify_one();
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    returned_.notify_one();
}

}  // namespace service
