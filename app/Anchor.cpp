void FingerholeAppAnchor() {}
