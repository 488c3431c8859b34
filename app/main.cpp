#include <string>
#include <vector>

#include "app/FingerholeApp.h"
#include "scenes/AppContent.h"

// The one place that knows both the program and its scenes.
int main(int argc, char** argv) {
    return FingerholeApp::Run(std::vector<std::string>(argv + 1, argv + argc),
                              &scenes::AppContent::Register);
}
