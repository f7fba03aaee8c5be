# Cross-compiles for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu
# against the arm64 packages of a Debian with that architecture added
# (dpkg --add-architecture arm64): Qt 6 and GoogleTest in
# /usr/lib/aarch64-linux-gnu, the host's own Qt tools (moc and the rest).
# tools/build-deb-arm64.sh builds with it in a Debian root of its own.
#   cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu-multiarch.cmake
# CMake and CTest run the programs under qemu-aarch64-static, which finds the
# arm64 loader and libraries in their multiarch places.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

find_program(QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
endif()
