/*
 * Builds FIBEX XML by string concatenation. Document writes clusters and channels with frame
 * triggerings, optional PDUs, then frames, signals, units and codings. These are linked by ID and
 * ID-REF values made from the same indices: FT_, FR_, PDU_, MUX_, SG_, CD_ and UN_. GenerateFibex
 * picks the frame count by building a 64-frame probe and scaling it to the requested size. The
 * last three functions build small degenerate documents: repeated ids, one element full of bare
 * ampersands, and one element with many attributes.
 */
#include "bench/gen/FibexGen.h"

#include <algorithm>

namespace morvalen::bench {
namespace {

// Frames are spread over four clusters, each with one channel.
constexpr int kClusters = 4;
// Each frame or PDU carries 8 signals of 8 bits each, filling its 8 bytes.
constexpr int kSignalsPerFrame = 8;
// Codings refer to unit UN_(s % 10).
constexpr int kUnits = 10;
// One frame triggering in kCyclicShare repeats by a cyclic timing, one coding in kTextTableShare
// has a text table, one in kDividedShare a denominator; in the PDU layout one frame in
// kMultiplexedShare sends its PDU through a multiplexer PDU.
constexpr std::size_t kCyclicShare = 2;
// Coding s gets a text table when s % 8 == 2. It is divided when s % 4 == 1, which is only for odd
// s, so a coding never has both.
constexpr std::size_t kTextTableShare = 8;
constexpr std::size_t kDividedShare = 4;
// Frames 15, 31, 47 and so on go through a multiplexer PDU.
constexpr std::size_t kMultiplexedShare = 16;

// The parts are string_views. A temporary from Number in the list lives until the full call
// expression ends, so each view stays valid while it is appended.
void Append(std::string& out, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        out += part;
}

std::string Number(std::size_t n) {
    return std::to_string(n);
}

bool Multiplexed(std::size_t frame) {
    return frame % kMultiplexedShare == kMultiplexedShare - 1;
}

void CyclicTiming(std::string& out, std::size_t frame) {
    // The repeat time is PT0.1S to PT0.9S; frame 10 gets PT0.2S.
    Append(out,
           {"              <fx:CYCLIC-TIMING>\n                <fx:REPEATING-TIME-RANGE>\n"
            "                  <fx:VALUE>PT0.",
            Number(frame % 9 + 1),
            "S</fx:VALUE>\n                </fx:REPEATING-TIME-RANGE>\n              </fx:CYCLIC-TIMING>\n"});
}

// A multiplexer PDU whose dynamic part switches PDU_<frame> by code 1.
void MultiplexerPdu(std::string& out, std::size_t frame) {
    // A 9-byte PDU: an 8-bit switch at bit 0, and a dynamic part at bit 8 that carries PDU_f when
    // the switch reads 1. The frame then refers to MUX_f in place of PDU_f.
    const std::string f = Number(frame);
    Append(
        out,
        {"      <fx:PDU ID=\"MUX_", f, "\">\n        <ho:SHORT-NAME>Mux", f,
         "</ho:SHORT-NAME>\n        <fx:BYTE-LENGTH>9</fx:BYTE-LENGTH>\n        <fx:MULTIPLEXER>\n"
         "          <fx:SWITCH ID=\"SW_",
         f,
         "\">\n            <fx:BIT-POSITION>0</fx:BIT-POSITION>\n            "
         "<ho:BIT-LENGTH>8</ho:BIT-LENGTH>\n"
         "          </fx:SWITCH>\n          <fx:DYNAMIC-PART ID=\"DP_",
         f,
         "\">\n            <fx:SEGMENT-POSITIONS>\n              <fx:SEGMENT-POSITION>\n"
         "                <fx:BIT-POSITION>8</fx:BIT-POSITION>\n              </fx:SEGMENT-POSITION>\n"
         "            </fx:SEGMENT-POSITIONS>\n            <fx:SWITCHED-PDU-INSTANCES>\n"
         "              <fx:SWITCHED-PDU-INSTANCE ID=\"SPI_",
         f, "\">\n                <fx:PDU-REF ID-REF=\"PDU_", f,
         "\"/>\n                <fx:SWITCH-CODE>1</fx:SWITCH-CODE>\n              "
         "</fx:SWITCHED-PDU-INSTANCE>\n"
         "            </fx:SWITCHED-PDU-INSTANCES>\n          </fx:DYNAMIC-PART>\n        </fx:MULTIPLEXER>\n"
         "      </fx:PDU>\n"});
}

// The compu method of signal s: linear, over a denominator in a share of the codings, with a
// text table of four values in another share.
void CompuMethod(std::string& out, std::size_t s) {
    // Divided codings use numerator coefficients 0 and 90 over a denominator of 32768. The others
    // use 0 and 1. Coding 5 is divided; coding 2 is not.
    const bool divided = s % kDividedShare == 1;
    Append(out,
           {"          <ho:COMPU-METHOD>\n            <ho:UNIT-REF ID-REF=\"UN_", Number(s % kUnits),
            "\"/>\n            <ho:PHYS-CONSTRS>\n              <ho:SCALE-CONSTR>\n"
            "                <ho:LOWER-LIMIT>0</ho:LOWER-LIMIT>\n                "
            "<ho:UPPER-LIMIT>255</ho:UPPER-LIMIT>\n"
            "              </ho:SCALE-CONSTR>\n            </ho:PHYS-CONSTRS>\n"
            "            <ho:COMPU-INTERNAL-TO-PHYS>\n              <ho:COMPU-SCALES>\n"
            "                <ho:COMPU-SCALE>\n                  <ho:COMPU-RATIONAL-COEFFS>\n"
            "                    <ho:COMPU-NUMERATOR>\n                      <ho:V>0</ho:V>\n"
            "                      <ho:V>",
            divided ? "90" : "1", "</ho:V>\n                    </ho:COMPU-NUMERATOR>\n",
            divided ? "                    <ho:COMPU-DENOMINATOR>\n                      <ho:V>32768</ho:V>\n"
                      "                    </ho:COMPU-DENOMINATOR>\n"
                    : "",
            "                  </ho:COMPU-RATIONAL-COEFFS>\n                </ho:COMPU-SCALE>\n"});
    // Adds four scales for raw values 252 to 255, each with lower limit equal to upper limit and
    // one text.
    if (s % kTextTableShare == 2) {
        static constexpr std::string_view kTexts[] = {"Off", "On", "Error", "Not available"};
        for (std::size_t v = 0; v < std::size(kTexts); ++v) {
            Append(out,
                   {"                <ho:COMPU-SCALE>\n                  <ho:LOWER-LIMIT>", Number(252 + v),
                    "</ho:LOWER-LIMIT>\n                  <ho:UPPER-LIMIT>", Number(252 + v),
                    "</ho:UPPER-LIMIT>\n                  <ho:COMPU-CONST>\n                    <ho:VT>",
                    kTexts[v],
                    "</ho:VT>\n                  </ho:COMPU-CONST>\n                </ho:COMPU-SCALE>\n"});
        }
    }
    out +=
        "              </ho:COMPU-SCALES>\n            </ho:COMPU-INTERNAL-TO-PHYS>\n          "
        "</ho:COMPU-METHOD>\n";
}

void SignalInstance(std::string& out, std::size_t signal, int slot) {
    // Slot i starts at bit i*8, so slots 0 to 7 lie at bits 0 to 56. Signals whose number is a
    // multiple of 3 are high-low (Motorola) ordered.
    const std::string s = Number(signal);
    Append(out, {"          <fx:SIGNAL-INSTANCE ID=\"SI_", s, "\">\n            <fx:BIT-POSITION>",
                 Number(static_cast<std::size_t>(slot) * 8), "</fx:BIT-POSITION>\n",
                 "            <fx:IS-HIGH-LOW-BYTE-ORDER>", (signal % 3 == 0) ? "true" : "false",
                 "</fx:IS-HIGH-LOW-BYTE-ORDER>\n            <fx:SIGNAL-REF ID-REF=\"SG_", s,
                 "\"/>\n          </fx:SIGNAL-INSTANCE>\n"});
}

void Document(std::string& out, FibexLayout layout, std::size_t frames) {
    // The PDU layout is written as version 3.1.0, the plain one as 2.0.1.
    const bool pdus = layout == FibexLayout::Pdus;
    Append(out,
           {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fx:FIBEX xmlns:fx=\"http://www.asam.net/xml/fbx\" "
            "xmlns:ho=\"http://www.asam.net/xml\" VERSION=\"",
            pdus ? "3.1.0" : "2.0.1", "\">\n  <fx:ELEMENTS>\n    <fx:CLUSTERS>\n"});
    for (int c = 0; c < kClusters; ++c) {
        const std::string n = Number(static_cast<std::size_t>(c));
        Append(out,
               {"      <fx:CLUSTER ID=\"CL_", n, "\">\n        <ho:SHORT-NAME>Cluster ", n,
                "</ho:SHORT-NAME>\n        <fx:PROTOCOL>FlexRay</fx:PROTOCOL>\n        <fx:CHANNEL-REFS>\n"
                "          <fx:CHANNEL-REF ID-REF=\"CH_",
                n, "\"/>\n        </fx:CHANNEL-REFS>\n      </fx:CLUSTER>\n"});
    }
    out += "    </fx:CLUSTERS>\n    <fx:CHANNELS>\n";
    for (int c = 0; c < kClusters; ++c) {
        const std::string n = Number(static_cast<std::size_t>(c));
        Append(out, {"      <fx:CHANNEL ID=\"CH_", n, "\">\n        <ho:SHORT-NAME>Channel ", n,
                     "</ho:SHORT-NAME>\n        <fx:FRAME-TRIGGERINGS>\n"});
        // Channel c triggers frames c, c+4, c+8 and so on, so each frame is triggered exactly
        // once.
        for (std::size_t f = static_cast<std::size_t>(c); f < frames; f += kClusters) {
            const std::string fr = Number(f);
            Append(out,
                   {"          <fx:FRAME-TRIGGERING ID=\"FT_", fr,
                    "\">\n            <fx:TIMINGS>\n              <fx:ABSOLUTELY-SCHEDULED-TIMING>\n"
                    "                <fx:SLOT-ID>",
                    Number(f % 2048 + 1), "</fx:SLOT-ID>\n                <fx:BASE-CYCLE>", Number(f % 4),
                    "</fx:BASE-CYCLE>\n                <fx:CYCLE-REPETITION>4</fx:CYCLE-REPETITION>\n"
                    "              </fx:ABSOLUTELY-SCHEDULED-TIMING>\n"});
            // Only even frames add a cyclic timing after the scheduled one.
            if (f % kCyclicShare == 0)
                CyclicTiming(out, f);
            Append(out, {"            </fx:TIMINGS>\n"
                         "            <fx:IDENTIFIER>\n              <fx:IDENTIFIER-VALUE>",
                         Number(f % 2047),
                         "</fx:IDENTIFIER-VALUE>\n            </fx:IDENTIFIER>\n"
                         "            <fx:FRAME-REF ID-REF=\"FR_",
                         fr, "\"/>\n          </fx:FRAME-TRIGGERING>\n"});
        }
        out += "        </fx:FRAME-TRIGGERINGS>\n      </fx:CHANNEL>\n";
    }
    out += "    </fx:CHANNELS>\n";
    if (pdus) {
        out += "    <fx:PDUS>\n";
        // Each PDU_p holds signals 8p to 8p+7. A multiplexed p also gets MUX_p right after it.
        for (std::size_t p = 0; p < frames; ++p) {
            Append(out, {"      <fx:PDU ID=\"PDU_", Number(p), "\">\n        <ho:SHORT-NAME>Pdu", Number(p),
                         "</ho:SHORT-NAME>\n        <fx:BYTE-LENGTH>8</fx:BYTE-LENGTH>\n        "
                         "<fx:SIGNAL-INSTANCES>\n"});
            for (int i = 0; i < kSignalsPerFrame; ++i)
                SignalInstance(out, p * kSignalsPerFrame + static_cast<std::size_t>(i), i);
            out += "        </fx:SIGNAL-INSTANCES>\n      </fx:PDU>\n";
            if (Multiplexed(p))
                MultiplexerPdu(out, p);
        }
        out += "    </fx:PDUS>\n";
    }
    out += "    <fx:FRAMES>\n";
    for (std::size_t f = 0; f < frames; ++f) {
        Append(out, {"      <fx:FRAME ID=\"FR_", Number(f), "\">\n        <ho:SHORT-NAME>Frame", Number(f),
                     "</ho:SHORT-NAME>\n        <fx:BYTE-LENGTH>", pdus ? "16" : "8", "</fx:BYTE-LENGTH>\n"});
        if (pdus) {
            Append(out,
                   {"        <fx:PDU-INSTANCES>\n          <fx:PDU-INSTANCE ID=\"PI_", Number(f),
                    "\">\n            <fx:PDU-REF ID-REF=\"", Multiplexed(f) ? "MUX_" : "PDU_", Number(f),
                    "\"/>\n            <fx:BIT-POSITION>64</fx:BIT-POSITION>\n          </fx:PDU-INSTANCE>\n"
                    "        </fx:PDU-INSTANCES>\n"});
        } else {
            out += "        <fx:SIGNAL-INSTANCES>\n";
            for (int i = 0; i < kSignalsPerFrame; ++i)
                SignalInstance(out, f * kSignalsPerFrame + static_cast<std::size_t>(i), i);
            out += "        </fx:SIGNAL-INSTANCES>\n";
        }
        out += "      </fx:FRAME>\n";
    }
    out += "    </fx:FRAMES>\n    <fx:SIGNALS>\n";
    // Each signal n refers to coding CD_n. Its description holds an escaped ampersand, so the
    // parser has an entity to decode.
    const std::size_t signals = frames * kSignalsPerFrame;
    for (std::size_t s = 0; s < signals; ++s) {
        const std::string n = Number(s);
        Append(out, {"      <fx:SIGNAL ID=\"SG_", n, "\">\n        <ho:SHORT-NAME>Signal_", n,
                     "</ho:SHORT-NAME>\n        <ho:LONG-NAME>Generated signal ", n,
                     "</ho:LONG-NAME>\n        <ho:DESC>Value &amp; status of channel ", n,
                     "</ho:DESC>\n        <fx:CODING-REF ID-REF=\"CD_", n, "\"/>\n      </fx:SIGNAL>\n"});
    }
    out +=
        "    </fx:SIGNALS>\n  </fx:ELEMENTS>\n  <fx:PROCESSING-INFORMATION>\n    <fx:UNIT-SPEC>\n      "
        "<fx:UNITS>\n";
    // Ten units, UN_0 to UN_9, which the compu methods refer to.
    for (int u = 0; u < kUnits; ++u) {
        const std::string n = Number(static_cast<std::size_t>(u));
        Append(out, {"        <fx:UNIT ID=\"UN_", n, "\">\n          <ho:DISPLAY-NAME>unit", n,
                     "</ho:DISPLAY-NAME>\n        </fx:UNIT>\n"});
    }
    out += "      </fx:UNITS>\n    </fx:UNIT-SPEC>\n    <fx:CODINGS>\n";
    // Each coding is an 8-bit unsigned coded type followed by one compu method.
    for (std::size_t s = 0; s < signals; ++s) {
        const std::string n = Number(s);
        Append(
            out,
            {"      <fx:CODING ID=\"CD_", n,
             "\">\n        <ho:CODED-TYPE ho:BASE-DATA-TYPE=\"A_UINT8\" CATEGORY=\"STANDARD-LENGTH-TYPE\">\n"
             "          <ho:BIT-LENGTH>8</ho:BIT-LENGTH>\n        </ho:CODED-TYPE>\n        "
             "<ho:COMPU-METHODS>\n"});
        CompuMethod(out, s);
        out += "        </ho:COMPU-METHODS>\n      </fx:CODING>\n";
    }
    out += "    </fx:CODINGS>\n  </fx:PROCESSING-INFORMATION>\n</fx:FIBEX>\n";
}

}  // namespace

std::string GenerateFibex(FibexLayout layout, std::size_t targetBytes) {
    // The size grows linearly with the frame count: measure a small document and scale.
    constexpr std::size_t kProbeFrames = 64;
    std::string probe;
    Document(probe, layout, kProbeFrames);
    // Size grows about linearly with frames, so frames is targetBytes * 64 / probe size, with at
    // least kClusters frames. A 100 000-byte probe and a 10 000 000-byte target give 6400 frames.
    const std::size_t frames = std::max<std::size_t>(kClusters, targetBytes * kProbeFrames / probe.size());
    std::string out;
    // The reservation is the probe's bytes per frame times frames, plus one probe for the fixed
    // parts.
    out.reserve(frames * (probe.size() / kProbeFrames) + probe.size());
    Document(out, layout, frames);
    return out;
}

std::string GenerateRepeatedIdFibex(std::size_t count) {
    // Short namespace URIs. The single triggering refers to F_LAST, which only the last frame
    // carries. Every other frame has the id F, every signal the id S, and every coding the id C.
    std::string out =
        "<fx:FIBEX xmlns:fx=\"f\" xmlns:ho=\"h\" VERSION=\"2.0.1\"><fx:ELEMENTS><fx:CLUSTERS><fx:CLUSTER>"
        "<ho:SHORT-NAME>Cluster</ho:SHORT-NAME><fx:CHANNEL-REFS><fx:CHANNEL-REF ID-REF=\"CH\"/>"
        "</fx:CHANNEL-REFS></fx:CLUSTER></fx:CLUSTERS><fx:CHANNELS><fx:CHANNEL "
        "ID=\"CH\"><fx:FRAME-TRIGGERINGS>"
        "<fx:FRAME-TRIGGERING><fx:FRAME-REF ID-REF=\"F_LAST\"/></fx:FRAME-TRIGGERING></fx:FRAME-TRIGGERINGS>"
        "</fx:CHANNEL></fx:CHANNELS><fx:FRAMES>\n";
    for (std::size_t f = 0; f < count; ++f) {
        Append(out, {"<fx:FRAME ID=\"", f + 1 == count ? "F_LAST" : "F",
                     "\"><fx:SIGNAL-INSTANCES><fx:SIGNAL-INSTANCE>"
                     "<fx:BIT-POSITION>8</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF=\"S\"/></fx:SIGNAL-INSTANCE>"
                     "</fx:SIGNAL-INSTANCES></fx:FRAME>\n"});
    }
    out += "</fx:FRAMES><fx:SIGNALS>\n";
    for (std::size_t s = 0; s < count; ++s) {
        Append(out, {"<fx:SIGNAL ID=\"S\"><ho:SHORT-NAME>Signal_", Number(s),
                     "</ho:SHORT-NAME><fx:CODING-REF ID-REF=\"C\"/></fx:SIGNAL>\n"});
    }
    out += "</fx:SIGNALS></fx:ELEMENTS><fx:PROCESSING-INFORMATION><fx:CODINGS>\n";
    for (std::size_t c = 0; c < count; ++c) {
        out +=
            "<fx:CODING "
            "ID=\"C\"><ho:CODED-TYPE><ho:BIT-LENGTH>8</ho:BIT-LENGTH></ho:CODED-TYPE></fx:CODING>\n";
    }
    out += "</fx:CODINGS></fx:PROCESSING-INFORMATION></fx:FIBEX>\n";
    return out;
}

std::string GenerateAmpersandLeaf(std::size_t count) {
    // count raw '&' characters inside one DESC, none written as an entity.
    return "<FIBEX><ELEMENTS><SIGNALS><SIGNAL ID=\"S\"><DESC>" + std::string(count, '&') +
           "</DESC></SIGNAL></SIGNALS></ELEMENTS></FIBEX>";
}

std::string GenerateManyAttributes(std::size_t count) {
    std::string out = "<FIBEX><ELEMENTS><SIGNALS><SIGNAL";
    // Reserves four bytes for each " a=1" plus room for the fixed text. All count attributes share
    // the name a, ahead of the ID.
    out.reserve(count * 4 + 100);
    for (std::size_t a = 0; a < count; ++a)
        out += " a=1";
    out += " ID=\"S\"/></SIGNALS></ELEMENTS></FIBEX>";
    return out;
}

}  // namespace morvalen::bench
