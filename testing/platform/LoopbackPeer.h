// Peers that tests start on 127.0.0.1 and stop themselves: a python3 program
// of testing/platform/peers, started with its arguments, whose free port it
// writes to a file; and a test certificate authority made with openssl.
// Every wait is bounded; the destructor ends the peer.
#pragma once
#include "testing/platform/TestPaths.h"
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

class LoopbackPeer {
public:
    // script: a file of testing/platform/peers; the peer gets
    // --port-file <portFile> after the given arguments.
    LoopbackPeer(const std::string& script, std::vector<std::string> arguments, const std::string& portFile)
        : portFile_(portFile) {
        std::vector<std::string> all{"python3", std::string(BRIND_PEERS_DIR) + "/" + script};
        all.insert(all.end(), arguments.begin(), arguments.end());
        all.push_back("--port-file");
        all.push_back(portFile);
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start python3");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream f(portFile);
            if (f >> port_) return;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                throw std::runtime_error("the peer " + script + " ended before it listened");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        stop();
        throw std::runtime_error("the peer " + script + " did not listen in time");
    }
    ~LoopbackPeer() { stop(); }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int port() const { return port_; }
    // Waits (bounded) for the peer to end by itself; true when it did.
    bool waitForExit(int ms = 10000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return pid_ == 0;
    }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

private:
    std::string portFile_;
    pid_t pid_ = 0;
    int port_ = 0;
};

// A certificate authority for one test and a server certificate it signed
// for 127.0.0.1 and localhost; a second, unrelated authority's certificate
// shows what an untrusted server looks like.
class TestAuthority {
public:
    explicit TestAuthority(const std::string& folder) : dir_(folder) {
        std::string q = "'" + dir_ + "'";
        std::string cmd =
            "cd " + q +
            " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out ca.pem "
            "-days 2 -subj /CN=BrindTestCA"
            " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key -out "
            "server.csr -subj /CN=127.0.0.1"
            " && printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\\nbasicConstraints=CA:FALSE\\n' > ext.cnf"
            " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2"
            " -extfile ext.cnf"
            " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout other.key -out "
            "other.pem -days 2"
            " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,DNS:localhost";
        if (std::system(("(" + cmd + ") >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("openssl could not make the test authority");
    }
    std::string caFile() const { return dir_ + "/ca.pem"; }
    std::string serverCert() const { return dir_ + "/server.pem"; }
    std::string serverKey() const { return dir_ + "/server.key"; }
    // Self-signed, for 127.0.0.1: trusted by nobody.
    std::string untrustedCert() const { return dir_ + "/other.pem"; }
    std::string untrustedKey() const { return dir_ + "/other.key"; }

private:
    std::string dir_;
};
