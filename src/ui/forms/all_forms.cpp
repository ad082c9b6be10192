/*
 * Builds the program's forms and registers them with the desktop in one pass. The handlers of the
 * genes form, for one, hold the program by reference, so the program must outlive the desktop's
 * use of them.
 */
#include "ui/forms/all_forms.hpp"

#include "ui/forms/genes.hpp"
#include "ui/forms/interval.hpp"
#include "ui/forms/intro.hpp"
#include "ui/forms/lessons.hpp"
#include "ui/forms/other.hpp"
#include "ui/forms/penmen.hpp"
#include "ui/forms/penv.hpp"
#include "ui/forms/progress.hpp"
#include "ui/forms/repeat.hpp"
#include "ui/forms/result.hpp"
#include "ui/forms/run_chart.hpp"
#include "ui/forms/runs.hpp"
#include "ui/forms/seed.hpp"
#include "ui/forms/spread.hpp"
#include "ui/forms/summary.hpp"

namespace selva {

void addProgramForms(Desktop& desktop, Program& program, RunHost& host) {
    desktop.add(introForm(program));
    desktop.add(penmenForm(program, host));
    desktop.add(genesForm(program));
    desktop.add(seedForm(program));
    desktop.add(penvForm(program));
    desktop.add(otherForm(program));
    desktop.add(intervalForm(program));
    desktop.add(resultForm(program));
    desktop.add(chartForm(program));
    desktop.add(lessonsForm(program, host));
    desktop.add(repeatForm(program, host));
    // Made from neither the program nor the host, so whatever it shows has to reach it by another
    // way than this call.
    desktop.add(progressForm());
    desktop.add(summaryForm(program));
    desktop.add(runsForm(program, host));
    desktop.add(spreadForm(program));
}

}  // namespace selva
