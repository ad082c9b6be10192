/*
 * Gives a test a scratch folder and runs a subcommand against two temporary C streams, so that its
 * printed text and exit status can be compared exactly. capture opens both streams, passes them to
 * the command, and lets contents drain and close each one.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_directory.hpp"

namespace selva {

// A scratch folder, and what a subcommand printed on its two streams.
struct CommandFixture : ::testing::Test {
    testing::ScratchDirectory scratch{"selva-command"};
    // Initialised from scratch, so it must stay declared after it.
    std::filesystem::path dir = scratch.path();
    std::string out;
    std::string err;

    std::string file(const std::string& name) const { return (dir / name).string(); }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Runs command(out, err) and keeps what it printed.
    template <class Command>
    int capture(Command command) {
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        const int status = command(o, e);
        out = contents(o);
        err = contents(e);
        return status;
    }
    static std::string contents(std::FILE* f) {
        std::rewind(f);
        std::string text;
        // c is an int so that a byte of 0xFF differs from EOF.
        for (int c; (c = std::fgetc(f)) != EOF;) {
            text += static_cast<char>(c);
        }
        std::fclose(f);
        return text;
    }
};

}  // namespace selva
