# make play   install what is missing, build, start the game
# make test   install what is missing, build, run every test (release and asan)

JOBS ?= $(shell nproc)

.PHONY: deps release asan play test test-release test-asan bench clean

deps:
	@scripts/setup-deps

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: release
	scripts/play $(ARGS)

test-release: release
	ctest --preset release

test-asan: asan
	ctest --preset asan

test: test-release test-asan

bench: release
	@for b in build/release/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
