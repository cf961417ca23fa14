// The exception handler: on a fatal signal it writes the stack log and starts
// the failure agent without waiting for it, then the process ends.
#pragma once
#include <cstdio>

class ExceptionHandler {
public:
    ExceptionHandler();
    ~ExceptionHandler();
    // The files the handler uses when a failure happens; copied into
    // fixed buffers now, since nothing may be allocated then. Without a
    // stack log the report goes to standard error; without an agent none
    // is started.
    void setStackLogPath(const char* path);
    void setAgentPath(const char* path);
    void setProductId(int id) { productId_ = id; }
    void setVersion(int version) { version_ = version; }
    // Installs the handler for the fatal signals, on a stack of its own. A
    // handler made later answers failures while it lives; when it goes, the
    // one made before it answers again.
    bool install();
    void uninstall();
    // Writes what is known of the failure to the open file (or nothing).
    void writeException(FILE* f, int signal) const;
    void writeException(int fd, int signal) const;

    static ExceptionHandler* current();

private:
    static void onSignal(int sig);
    char stackLog_[4096] = {};
    char agent_[4096] = {};
    ExceptionHandler* previous_ = nullptr;
    int productId_ = 0;
    int version_ = 0;
    bool installed_ = false;
};
