# Railguard: the two commands of the README, each setting up a fresh machine by itself.
SHELL := /bin/bash
#   make play   install what is missing, build the release game, start it
#   make test   install what is missing, build with sanitizers, run every test
#   make screenshots   regenerate the README's pictures in docs/ (release build, xvfb-run)
JOBS ?= $(shell nproc)

.PHONY: play test setup release debug bench sim validate screenshots clean

setup:
	@scripts/setup

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: release
	@scripts/play

test: debug
	@ctest --preset debug -j $(JOBS) 2>&1 | tee build/debug/ctest.log | grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' ; \
	 status=$${PIPESTATUS[0]}; exit $$status

bench: release
	@scripts/bench

sim: release
	@build/release/apps/railguard-sim run

validate: release
	@build/release/apps/railguard-sim validate

screenshots: release
	@scripts/screenshots

clean:
	@rm -rf build
