/*
 * Gives each test a desktop that already holds the whole set of test forms, with keys and screen
 * played through memory.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_terminal.hpp"
#include "toolkit/test_forms.hpp"
#include "ui/toolkit/desktop.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva::testing {

// The test forms on a desktop over a scripted terminal.
class DesktopTest : public ::testing::Test {
  protected:
    DesktopTest() {
        for (FormDefinition& form : allForms(log)) {
            desktop.add(std::move(form));
        }
    }

    ControlRef control(const std::string& form, const std::string& name) {
        return {desktop, form, name};
    }

    MemoryTerminal terminal;
    Log log;
    // Built from terminal, so it must stay declared below it: members are constructed in
    // declaration order.
    Desktop desktop{terminal};
};

}  // namespace selva::testing
