# Thin wrapper over the presets of CMakePresets.json; each target installs the
# Debian packages it needs. CMAKE_FLAGS adds cache settings to a configure,
# e.g. make run CMAKE_FLAGS=-DMERGE_DEMO_LINK=https://example.net/merge/
CMAKE_FLAGS ?=

.PHONY: all run test clean test-sanitize fuzz bench windows web

# Everything this machine can build, tests and benchmarks included, in build/.
all:
	cmake --preset default $(CMAKE_FLAGS)
	cmake --build --preset default

# The program alone, in build-run/: it needs no test or benchmark packages.
run:
	tools/install-deps.sh run
	cmake --preset run $(CMAKE_FLAGS)
	cmake --build --preset run
	build-run/app/merge-demo

# Every test: the Linux build's (the Qt window headless) in build/, the
# Windows build's under Wine in build-mingw/ (tools/test-windows.sh), then the
# browser's in headless Chromium in build-web/ (tools/test-web.sh).
test:
	tools/install-deps.sh run test wine
	$(MAKE) all
	ctest --preset default
	tools/test-windows.sh
	tools/test-web.sh

# Every test once more with ASan and UBSan, in build-asan/.
test-sanitize:
	tools/test-sanitize.sh

# The fuzz targets for FUZZ_SECONDS (30) seconds each, in build-fuzz/.
fuzz:
	tools/fuzz.sh

# The benchmarks, built for speed in build-bench/; figures go to the terminal.
bench:
	bash bench/run.sh

# merge-demo.exe for Windows, cross-built with MinGW-w64 into build-windows/app/.
windows:
	tools/install-deps.sh windows
	cmake --preset windows $(CMAKE_FLAGS)
	cmake --build --preset windows
	@echo "merge-demo.exe: build-windows/app/merge-demo.exe"

# The program in the browser: the site in build-web/site/, served on this
# machine only.
web:
	tools/install-deps.sh web
	cmake --preset web $(CMAKE_FLAGS)
	cmake --build --preset web
	@echo "merge-demo in the browser: http://127.0.0.1:8080/"
	cd build-web/site && python3 -m http.server 8080 --bind 127.0.0.1

# Every build folder: the binaryDir of each preset, which the targets above use,
# and the arm64 package's (tools/build-deb-arm64.sh).
BUILD_DIRS := $(shell sed -n 's|.*"binaryDir": "$${sourceDir}/\([^"]*\)".*|\1|p' CMakePresets.json) build-deb-arm64
clean:
	rm -rf $(BUILD_DIRS)
