# Thin wrapper over CMake; each target installs the Debian packages it needs.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=

.PHONY: all run test configure clean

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

clean:
	rm -rf $(BUILD)
