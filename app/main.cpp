#include <string>
#include <vector>

#include "app/FingerholeApp.h"

int main(int argc, char** argv) {
    return FingerholeApp::Run(std::vector<std::string>(argv + 1, argv + argc));
}
