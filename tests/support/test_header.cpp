// The translation unit that precompiles the header every test program
// shares (the header itself is named in the top CMakeLists.txt).
