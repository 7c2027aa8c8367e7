#pragma once

#include <cstddef>
#include <string>

namespace service {

// How the service serves: the settings of the command line and the config file.
struct ServiceOptions {
    std::string bind = "127.0.0.1";
    int port = 8080;  // 0 picks a free port
    // The web application's path in front of every endpoint; "" for the root.
    std::string context = "/quillet-0.0.1-SNAPSHOT";
    std::string appId = "ostral";  // the one application whose requests are answered
    std::size_t threads = 64;      // request threads; each keep-alive connection holds one while open
    int failLimitTerminal = 20;    // unknown codes per terminal per hour before further codes are refused
    int failLimitAddress = 100;    // the same per client address
    std::size_t bodyLimit = 16 * 1024;
    int noticeCacheMs = 1000;  // how long the current notice is served from memory; 0 reads it every time
};

}  // namespace service
