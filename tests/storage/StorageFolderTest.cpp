#include "tests/storage/StorageFolderTest.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine::test {

namespace fs = std::filesystem;

void StorageFolderTest::Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string StorageFolderTest::Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<fs::path> StorageFolderTest::FilesInFolder() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> StorageFolderTest::Names() const {
    std::vector<std::string> names;
    for (const fs::path& file : FilesInFolder()) {
        names.push_back(file.filename().string());
    }
    return names;
}

}  // namespace engine::test
