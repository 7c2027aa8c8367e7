/*
 * Sets up a temporary folder and a SQLite path or PostgreSQL server for one test, and removes them
 * afterwards.
 */
#include "service/TestDatabase.h"

#include <stdlib.h>

#include <filesystem>

namespace servicetest {

TestDatabase::TestDatabase(Backend backend) {
    char path[] = "/tmp/ostral-service-test-XXXXXX";
    if (mkdtemp(path)) folder_ = path;
    if (backend == Backend::Sqlite) {
        db_ = folder_ + "/service.db";
    } else {
        postgres_ = std::make_unique<PostgresServer>();
        // Otherwise db_ stays empty, which tells callers that this back end cannot run.
        if (postgres_->running()) db_ = postgres_->url();
    }
}

TestDatabase::~TestDatabase() {
    postgres_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string BackendName(Backend backend) { return backend == Backend::Sqlite ? "Sqlite" : "Postgres"; }

}  // namespace servicetest
