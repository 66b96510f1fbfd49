#!/usr/bin/env bash
# Compiler launcher for the fuzz build: clang may warn where g++ does not; the g++ build
# keeps the project's -Werror.
exec "$@" -Wno-error
