// Texts that end in the middle of a UTF-8 sequence. The readers must stop
// at the terminating zero: bytes placed after it would complete the
// document if the parser stepped over the zero with the sequence.
#include "engine/xml/CXmlDocument.h"
#include "engine/xml/CXmlNavigator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The cut text, its zero, then bytes that close the open elements for a
// parser that read on: none of the readers may accept it. The block ends
// right after them, so the sanitizer build also sees any read further on.
void ExpectStopsAtTheZero(const std::string& cut, const std::string& closing)
{
    std::string text = cut;
    text.push_back('\0');
    text += closing;
    auto exact = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(exact.get(), text.c_str(), text.size() + 1);
    CXmlDocument document;
    EXPECT_FALSE(document.ParseBuffer(exact.get()));
    CXmlNavigator navigator;
    EXPECT_FALSE(navigator.Parse(exact.get()));
    std::istringstream stream(text);
    EXPECT_FALSE(document.ParseStream(stream));
}

TEST(XmlCutText, F2_TheCampaignCutInsideAUnitNameStopsAtItsEnd)
{
    const std::string cut = ReadFile(KV_SOURCE_DIR "/tests/engine/xml/repro/xml-cut-in-a-name.xml");
    ASSERT_FALSE(cut.empty());
    ASSERT_EQ(static_cast<unsigned char>(cut.back()), 0xEB);
    // 0xEB leads three bytes: the zero and the "r" would end the sequence.
    // The cut leaves three campaigns open, each down to its availability.
    std::string closing = "r\"/>";
    for (int open = 0; open < 3; ++open) {
        closing += "</availability_units></missions></campaign>";
    }
    ExpectStopsAtTheZero(cut, closing);
}

TEST(XmlCutText, F2_EveryLeadByteAtTheEndOfAValueStopsAtItsEnd)
{
    // Lead bytes of two-, three- and four-byte sequences; the filler after
    // the zero completes each sequence.
    const struct {
        const char* lead;
        const char* filler;
    } leads[] = {{"\xCC", ""}, {"\xD3", ""}, {"\xEB", "x"}, {"\xF0", "xy"}};
    const std::string declaration = "<?xml version=\"1.0\"?>";
    for (const auto& lead : leads) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(*lead.lead)));
        ExpectStopsAtTheZero(declaration + "<units name=\"a" + lead.lead, std::string(lead.filler) + "\"/>");
        ExpectStopsAtTheZero(declaration + "<units>a" + lead.lead, std::string(lead.filler) + "</units>");
    }
}

TEST(XmlCutText, AWholeTextWithUtf8NamesStillParses)
{
    CXmlDocument document;
    ASSERT_TRUE(document.ParseBuffer("<?xml version=\"1.0\"?><units><unit name=\"Fl\xC3\xBCgel\"/></units>"));
    ASSERT_TRUE(document.EnterChild("unit"));
    EXPECT_EQ(document.GetString("name"), "Fl\xC3\xBCgel");
}

} // namespace
