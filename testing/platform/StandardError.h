// What the process writes to standard error while the object lives: the
// stream goes to a file of its own and comes back at the end.
#pragma once
#include "testing/platform/TempDir.h"
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

class StandardError {
public:
    StandardError() {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::fopen(dir_.file("stderr.txt").c_str(), "w");
        if (file_) dup2(fileno(file_), 2);
    }
    ~StandardError() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            ::close(saved_);
        }
        if (file_) std::fclose(file_);
    }
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;

    // Everything written so far.
    std::string text() const {
        std::fflush(stderr);
        std::ifstream in(dir_.file("stderr.txt"));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    TempDir dir_;
    int saved_ = -1;
    FILE* file_ = nullptr;
};
