# make play   install what is missing, build, start the game
# make test   install what is missing, build, run every test (release and asan)
# make package  the Debian package build/release/ostral_<version>_<arch>.deb

JOBS ?= $(shell nproc)

.PHONY: deps release asan play play-build package test test-release test-asan bench clean

deps:
	@scripts/setup-deps

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# Only what playing needs (the game, its generated assets, the local service):
# no tests, no benchmarks.
play-build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target ostral-play

play: play-build
	scripts/play $(ARGS)

package: release
	cmake --build --preset release --target package

test-release: release
	ctest --preset release

test-asan: asan
	ctest --preset asan

test: test-release test-asan

bench: release
	@for b in build/release/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
