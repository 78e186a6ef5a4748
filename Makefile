# The two commands of the README: `make run` builds and starts the panel, `make test` builds and
# passes the tests. Each first installs what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench build clean

run:
	scripts/install-deps run
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS)
	$(BUILD)/app/Ravelin

test:
	scripts/install-deps test
	cmake -S . -B $(BUILD)-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON
	cmake --build $(BUILD)-test -j $(JOBS)
	cd $(BUILD)-test && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-test
