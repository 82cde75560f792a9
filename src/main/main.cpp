#include <cstring>
#include <iostream>
#include <string>

namespace {

void printHelp() {
    std::cout << "Cryptvigil 2 " << CRYPTVIGIL_VERSION << "\n"
              << "usage: cryptvigil [--help | --version]\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp();
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "cryptvigil " << CRYPTVIGIL_VERSION << "\n";
        return 0;
    }
    printHelp();
    return argc >= 2 ? 2 : 0;
}
