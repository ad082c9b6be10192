/*
 * Checks what the page accepts as a kept or uploaded file. The base64 decoder is tested first,
 * since kept entries arrive in that form. A param.dat must then also have an acceptable size,
 * while a log may hold any bytes. An upload is judged by its size alone, before any content is
 * involved.
 */
#include "web/kept_files.hpp"

#include <gtest/gtest.h>

#include "store/param_file.hpp"

namespace selva {
namespace {

TEST(KeptFiles, Base64IsReadAsBtoaWritesIt) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    // The byte strings that hold a zero are built with an explicit length, because a plain literal
    // would end at the zero.
    const Case cases[] = {
        {"", ""},
        {"AA==", std::string(1, '\0')},
        {"AAE=", std::string("\0\1", 2)},
        {"/+/+", "\xFF\xEF\xFE"},
        {"U2VsdmE=", "Selva"},
        {"U2VsdmFn", "Selvag"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fromBase64(c.text), c.bytes) << c.text;
    }
    // Padding must leave no stray bits. In "AB==" the B is 000001, and its last four bits belong
    // to no byte, so a decoder that ignored them would read the same byte as from "AA==". "AAF="
    // fails likewise on its last two bits. White space and the URL alphabet's - and _ are refused
    // too.
    for (const std::string text : {"not base64!", "AAA", "A===", "AA=A", "AA==AAAA",
                                   "AB==", "AAF=", "U2Vs dmE=", "U2VsdmE=\n", "====", "-_-_"}) {
        EXPECT_EQ(fromBase64(text), std::nullopt) << text;
    }
}

TEST(KeptFiles, AKeptParamDatHoldsExitsRecordsAndAKeptLogAnyBase64) {
    const std::string records(paramFileSize, 'x');
    const std::string entry = [&] {
        std::string text;
        // "eHh4" is base64 for "xxx", so 136 groups make the 408 bytes of records. This relies on
        // paramFileSize being a multiple of 3.
        for (std::size_t i = 0; i < paramFileSize / 3; ++i) {
            text += "eHh4";
        }
        return text;
    }();
    EXPECT_EQ(keptParameters(entry).bytes, records);
    EXPECT_EQ(keptParameters(entry).refusal, std::nullopt);
    EXPECT_EQ(keptParameters(entry + "eHh4").bytes, records + "xxx");
    // What the page keeps before the first Exit: the defaults, as from an empty file.
    EXPECT_EQ(keptParameters("").refusal, std::nullopt);
    EXPECT_EQ(keptLog("").bytes, "");
    EXPECT_EQ(keptLog("U2VsdmE=").bytes, "Selva");

    struct Case {
        std::string entry;
        std::string said;
    };
    // Dropping one group of four characters leaves 405 bytes, one "xxx" short. The last entry is
    // well-formed base64 for 12582915 zero bytes, so its length is what gets it refused.
    const Case refused[] = {
        {"%%%%", "is not a file the page wrote: the page starts from the defaults"},
        {entry.substr(4), "is not one (it has 405 bytes, where a param.dat has 408)"},
        {std::string((1 << 24) + 4, 'A'), "is not a file the page wrote"},
    };
    for (const Case& c : refused) {
        const KeptFile kept = keptParameters(c.entry);
        EXPECT_NE(kept.refusal.value_or("").find(c.said), std::string::npos) << *kept.refusal;
        EXPECT_EQ(kept.bytes, "");
    }
    EXPECT_NE(keptLog("AAA").refusal, std::nullopt);
}

TEST(KeptFiles, AnUploadIsEmptyOrAParamDatFromItsRecordsToTheFileLimit) {
    for (const std::uint64_t size : {std::uint64_t{0}, std::uint64_t{408}, std::uint64_t{411},
                                     std::uint64_t{paramFileLimit}}) {
        EXPECT_EQ(paramUploadRefusal(size), std::nullopt) << size;
    }
    // The last size, 1 << 40, would become 0 if cut to 32 bits, and 0 is an accepted size.
    for (const std::uint64_t size :
         {std::uint64_t{1}, std::uint64_t{407}, std::uint64_t{paramFileLimit} + 1,
          std::uint64_t{10485760}, std::uint64_t{1} << 40}) {
        EXPECT_EQ(paramUploadRefusal(size).value_or("").find("That file is not a param.dat"), 0U)
            << size;
    }
    EXPECT_EQ(*paramUploadRefusal(10485760),
              "That file is not a param.dat: it has 10485760 bytes, where a param.dat has at most "
              "1048576. The parameters stay as they are.");
    EXPECT_EQ(*paramUploadRefusal(7),
              "That file is not a param.dat: it has 7 bytes, where a param.dat has 408. The "
              "parameters stay as they are.");
}

}  // namespace
}  // namespace selva
