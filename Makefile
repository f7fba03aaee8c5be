# Thin wrapper over CMake; each target installs the Debian packages it needs.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=

.PHONY: all run test configure clean test-sanitize fuzz bench windows

all: configure
	cmake --build $(BUILD)

configure:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

run:
	tools/install-deps.sh run
	$(MAKE) all
	$(BUILD)/app/merge-demo

test:
	tools/install-deps.sh run test
	$(MAKE) all
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

# Every test once more with ASan and UBSan, in build-asan/.
test-sanitize:
	bash .ci/steps/20-sanitizers.sh

# The fuzz targets for FUZZ_SECONDS (30) seconds each, in build-fuzz/.
fuzz:
	bash .ci/steps/30-fuzz.sh

# The benchmarks, built for speed in build-bench/; figures go to the terminal.
bench:
	bash bench/run.sh

# merge-demo.exe for Windows, cross-built with MinGW-w64 into build-windows/app/.
windows:
	tools/install-deps.sh windows
	cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build build-windows --target merge-demo
	@echo "merge-demo.exe: build-windows/app/merge-demo.exe"

clean:
	rm -rf $(BUILD)
