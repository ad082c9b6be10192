// The parameter file as the program reads it: load, the run's precondition check, save and
// reload to the same values, and for an accepted set a short batch run whose end state must
// hold together. Bytes after the 17 records, which the loader never reads, choose the run.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "io/system_calls.hpp"
#include "model/census.hpp"
#include "model/random.hpp"
#include "model/run_check.hpp"
#include "model/run_state.hpp"
#include "sim/batch_console.hpp"
#include "sim/run_colony.hpp"
#include "store/param_file.hpp"

namespace selva::fuzz {
namespace {

constexpr std::size_t fileSize = 17 * paramRecordSize;

// The input as a file in memory, so that loading it touches no file system; made once,
// emptied for each use.
void openInMemory(ParameterFile& file, const std::uint8_t* data, std::size_t size) {
    static const int memory = memfd_create("param.dat", MFD_CLOEXEC);
    check(memory >= 0 && ftruncate(memory, 0) == 0, "a memory file");
    const int fd = dup(memory);
    check(fd >= 0, "dup");
    file.file = File(fd, "param.dat");
    file.file.writeAt({reinterpret_cast<const char*>(data), size}, 0);
}

// The disk's sync is what makes a save slow, and a fuzzer's saves need not outlive it.
class NoSync : public SystemCalls {
  public:
    int fsync(int) override { return 0; }
};

// A save replaces its file by renaming, so it needs a directory of its own: one for the run,
// under the temporary folder, that every save reuses, gone when the run ends.
const std::string& savedPath() {
    static NoSync calls;
    static SystemCallsOverride noSync(calls);
    static const std::string directory = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/selva-fuzz-XXXXXX";
        check(mkdtemp(pattern.data()) != nullptr, "a directory for saves");
        return pattern;
    }();
    static const std::string path = directory + "/param.dat";
    static const int removal = std::atexit([] {
        std::remove(path.c_str());
        std::remove(directory.c_str());
    });
    static_cast<void>(removal);
    return path;
}

// One colony table for every input, as the program keeps one for all its runs: the loader
// writes the seed entries, a run the entries up to its births, and nothing reads the rest.
Colony& colonyTable(int slot) {
    static Colony colonies[2] = {makeColony(), makeColony()};
    return colonies[slot];
}

// What the file stores: motility's high and the run-log settings are not in it.
bool sameStored(Parameters a, Parameters b) {
    for (Parameters* p : {&a, &b}) {
        for (GeneVariant& variant : p->motilityPool) {
            variant.high = 0;
        }
        p->outputEnabled = p->outputIntervalTicks = 0;
    }
    return a == b;
}

void checkRoundTrip(const Parameters& params, const Colony& colony) {
    {
        ParameterFile saved;
        openParameterFile(saved, savedPath());
        saved.file.cutAt(0);
        saveParameters(saved, params, colony);
    }
    ParameterFile saved;
    openParameterFileForReading(saved, savedPath());
    check(saved.file.size() == static_cast<off_t>(fileSize), "a save is 408 bytes");

    Parameters again;
    Colony& reloaded = colonyTable(1);
    loadParameters(saved, again, reloaded);
    check(sameStored(params, again), "save and reload give the same values");
    check(reloaded[seedSlot].position == colony[seedSlot].position &&
              reloaded[seedSlot].genome == colony[seedSlot].genome,
          "save and reload give the same seed");
}

bool livingCellInWorld(const Bacterium& b) {
    const int code = b.position > 0 ? b.position : -b.position;
    const int row = rowOf(code);
    const int column = columnOf(code);
    return row >= 1 && row <= worldRows && column >= 1 && column <= worldColumns;
}

bool validGenome(int g) {
    const auto variant = [](int digit) { return digit >= 1 && digit <= 3; };
    return g >= 0 && variant(motilityVariant(g)) && variant(lifespanVariant(g)) &&
           variant(breederVariant(g)) && resistanceDigit(g) <= 1;
}

// The run's seed, horizon, regimen and extinction stop, from the bytes after the records.
struct RunChoice {
    std::uint64_t seed = 1;
    std::int32_t until = 100;
    std::int32_t regimenAt = 50;
    bool stopWhenExtinct = false;
};

RunChoice runChoice(const std::uint8_t* data, std::size_t size) {
    RunChoice choice;
    if (size <= fileSize) {
        return choice;
    }
    const std::uint8_t* tail = data + fileSize;
    const std::size_t length = size - fileSize;
    choice.seed = 0;
    std::memcpy(&choice.seed, tail, length < 8 ? length : 8);
    // Short runs keep the executions fast; a fast-breeding set still reaches the births limit.
    choice.until = length > 8 ? tail[8] : 100;
    choice.regimenAt = length > 9 ? tail[9] : 50;
    choice.stopWhenExtinct = length > 10 && (tail[10] & 1) != 0;
    return choice;
}

void checkRun(const Parameters& params, Colony& colony, const RunChoice& choice) {
    Xoshiro256 generator(0);
    BatchConsole console(choice.seed, choice.until, {choice.regimenAt});
    RunState state;
    Run run{params, colony, state, generator, console};
    run.stopWhenExtinct = choice.stopWhenExtinct;
    const RunEnd end = runColony(run);

    check(state.births >= 1 && state.births <= maxBirths, "births within 1 to 20000");
    const Census counts = census(colony, state.births);
    check(state.alive == state.births - counts.naturalDeaths - counts.antibioticDeaths,
          "alive = births - deaths by cause");
    for (int i = 1; i <= state.births; ++i) {
        const Bacterium& b = colony[static_cast<std::size_t>(i)];
        const bool living = b.position != naturalDeathPosition && b.position != lysedPosition;
        check(!living || livingCellInWorld(b), "every living position inside the world");
        check(validGenome(b.genome), "every genome a valid code");
    }
    check(state.antibioticLevel >= 0, "level >= 0");
    switch (end) {
        case RunEnd::esc:
            check(state.tick == choice.until, "Esc only at the scripted tick");
            break;
        case RunEnd::birthsLimit:
            check(state.births == maxBirths, "the births limit only at 20000 births");
            break;
        case RunEnd::lastTick:
            check(state.tick == lastTick + 1, "the last tick only after tick 32000");
            break;
        case RunEnd::extinct:
            check(choice.stopWhenExtinct && state.alive == 0, "extinct only when asked and so");
            break;
    }
}

}  // namespace
}  // namespace selva::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selva;
    Parameters params;
    Colony& colony = fuzz::colonyTable(0);
    {
        ParameterFile file;
        fuzz::openInMemory(file, data, size);
        loadParameters(file, params, colony);
    }
    fuzz::check(colony[1].position == colony[seedSlot].position &&
                    colony[1].genome == colony[seedSlot].genome,
                "the seed goes to entries 1 and 20001");
    fuzz::checkRoundTrip(params, colony);
    if (const std::optional<std::string> refusal = runPreconditionError(params, colony[1])) {
        fuzz::check(!refusal->empty(), "a refusal says why");
        return 0;
    }
    fuzz::checkRun(params, colony, fuzz::runChoice(data, size));
    return 0;
}
