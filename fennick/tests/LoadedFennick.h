// The built conversion library as an outside program reaches it: loaded by
// path, its export found by name.
#pragma once
#include "fennick/Fennick.h"
#include "fennick/tests/ContourImage.h"
#include "juniven/PADCTree.h"
#include "testing/platform/TestPaths.h"
#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

namespace fennick_test {

class LoadedFennick {
public:
    LoadedFennick() : handle_(dlopen(FENNICK_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_)
            convert_ = reinterpret_cast<decltype(&fennick_cnvPwCtreeToPAD)>(dlsym(handle_, "fennick_cnvPwCtreeToPAD"));
    }
    ~LoadedFennick() {
        if (handle_) dlclose(handle_);
    }
    LoadedFennick(const LoadedFennick&) = delete;
    LoadedFennick& operator=(const LoadedFennick&) = delete;

    bool loaded() const { return convert_ != nullptr; }
    void* handle() const { return handle_; }
    std::unique_ptr<PADCTree> convert(const uint8_t* image, uint32_t length, uint32_t root) const {
        return std::unique_ptr<PADCTree>(convert_(image, length, root));
    }
    std::unique_ptr<PADCTree> convert(const ContourImage& image) const {
        return convert(image.data(), image.size(), image.root());
    }

private:
    void* handle_;
    decltype(&fennick_cnvPwCtreeToPAD) convert_ = nullptr;
};

// The record values depth first as "value(children...)", siblings apart by
// a space; walked without recursion.
inline std::string shape(const PADCTree& tree) {
    std::string out;
    for (PADCTree::iterator it = tree.firstRoot(); it;) {
        out += std::to_string(it->recordValue);
        if (it.firstChild()) {
            out += "(";
            it = it.firstChild();
            continue;
        }
        while (!it.nextSibling() && it.parent()) {
            it = it.parent();
            out += ")";
        }
        it = it.nextSibling();
        if (it) out += " ";
    }
    return out;
}

}  // namespace fennick_test
