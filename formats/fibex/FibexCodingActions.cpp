// The dispatch actions of CFibexReader that read codings, their compu methods and units.
#include "formats/fibex/FibexReader.h"
#include "formats/fibex/FibexValues.h"

namespace morvalen {
namespace {

using fibex::Id;
using fibex::IdRef;
using fibex::Number;

// BASE-DATA-TYPE counts among a tag's first ten attributes only.
constexpr std::size_t kBaseDataTypeReach = 10;

}  // namespace

// Returns true for the coding actions it handles and false for any other. The coding is built in
// m_coding from its start tag to its end tag, where it is moved into the model and reset. The
// start also clears the two flags that say whether coefficients are being read and whether a
// scaling method already set the unit.
bool CFibexReader::ReadCoding(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::Coding:
            if (in.IsStart()) {
                m_coding.id = Id(in.attributes);
                m_readingCoefficients = false;
                m_unitOfScaling = false;
            }
            if (in.IsEnd()) {
                m_model.codings.push_back(std::move(m_coding));
                m_coding = {};
            }
            return true;
        case FibexAction::CodedType:
            if (in.IsStart())
                ReadBaseDataType(in.attributes);
            return true;
        case FibexAction::CodingBitLength:
            if (in.IsText())
                m_coding.bitLength = Number(in.text);
            return true;
        case FibexAction::CodingUnitRef:
            if (in.IsStart()) {
                // The reference is kept on the current compu method, not the coding, because
                // EndCompuMethod decides whether it reaches the coding; the offset is kept so a
                // problem with the reference can be placed.
                m_compuMethod.unitRef = IdRef(in.attributes);
                m_compuMethod.unitRefPlace = CurrentOffset();
                m_compuMethod.hasUnitRef = true;
            }
            return true;
        case FibexAction::CodingLowerLimit:
            if (in.IsText())
                m_coding.lowerLimit = in.text;
            return true;
        case FibexAction::CodingUpperLimit:
            if (in.IsText())
                m_coding.upperLimit = in.text;
            return true;
        default:
            return false;
    }
}

bool CFibexReader::ReadCompuMethod(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::CompuMethod:
            if (in.IsStart())
                m_compuMethod = {};
            if (in.IsEnd())
                EndCompuMethod();
            return true;
        case FibexAction::CompuScale:
            if (in.IsStart())
                m_compuScale = {};
            if (in.IsEnd())
                EndCompuScale();
            return true;
        case FibexAction::ScaleLowerLimit:
            if (in.IsText())
                m_compuScale.lowerLimit = in.text;
            return true;
        case FibexAction::ScaleText:
            if (in.IsStart())
                m_compuScale.hasText = true;
            if (in.IsText())
                m_compuScale.text = in.text;
            return true;
        case FibexAction::CodingRationalCoeffs:
            // Offset, factor and denominator all come from the first scale that has them.
            if (in.IsStart()) {
                // Only the coding's first COMPU-RATIONAL-COEFFS is read, since rational stays set
                // afterwards; the method holding it becomes the one that gives the scaling.
                m_readingCoefficients = !m_coding.rational;
                m_compuMethod.givesScaling = m_compuMethod.givesScaling || m_readingCoefficients;
                m_coding.rational = true;
                // Counted per coefficients block, so only that block's first denominator V is
                // kept.
                m_denominatorValues = 0;
            }
            if (in.IsEnd())
                m_readingCoefficients = false;
            return true;
        case FibexAction::CodingNumerator:
            // Every V holds its place: an empty one is a coefficient of 0.
            if (in.IsStart() && m_readingCoefficients)
                m_coding.numerators.emplace_back();
            if (in.IsText() && m_readingCoefficients)
                m_coding.numerators.back() = in.text;
            return true;
        case FibexAction::CodingDenominator:
            if (in.IsStart() && m_readingCoefficients)
                ++m_denominatorValues;
            // With denominator values 4 and 8 the count is 1 and then 2, so the denominator is 4.
            if (in.IsText() && m_readingCoefficients && m_denominatorValues == 1)
                m_coding.denominator = in.text;
            return true;
        default:
            return false;
    }
}

// Builds m_unit from its start tag, moves it into the model at its end tag and then resets it;
// returns false for actions outside units.
bool CFibexReader::ReadUnit(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::Unit:
            if (in.IsStart())
                m_unit.id = Id(in.attributes);
            if (in.IsEnd()) {
                m_model.units.push_back(std::move(m_unit));
                m_unit = {};
            }
            return true;
        case FibexAction::UnitShortName:
            if (in.IsText())
                m_unit.shortName = in.text;
            return true;
        case FibexAction::UnitDisplayName:
            // An empty DISPLAY-NAME is a display name: the unit shows as nothing.
            if (in.IsStart())
                m_unit.hasDisplayName = true;
            if (in.IsText())
                m_unit.displayName = in.text;
            return true;
        default:
            return false;
    }
}

void CFibexReader::EndCompuScale() {
    // A scale without a text element adds nothing. Each other scale appends lowerLimit=text,
    // joined by "; ", so scales 0/Off and 1/On give 0=Off; 1=On.
    if (!m_compuScale.hasText)
        return;
    std::string& descriptions = m_compuMethod.valueDescriptions;
    if (!descriptions.empty())
        descriptions += "; ";
    descriptions += m_compuScale.lowerLimit;
    descriptions += '=';
    descriptions += m_compuScale.text;
}

void CFibexReader::EndCompuMethod() {
    // The unit belongs to the scaling shown with it: the method that gives the scaling gives the
    // unit, even none. Without such a method the last unit reference counts.
    if (m_compuMethod.givesScaling) {
        // A scaling method without a unit reference empties the coding's unit. Because
        // m_unitOfScaling is now set, a later method's reference is ignored until the next coding
        // clears the flag.
        m_coding.unitRef = m_compuMethod.unitRef;
        m_coding.unitRefPlace = m_compuMethod.unitRefPlace;
        m_unitOfScaling = true;
    } else if (m_compuMethod.hasUnitRef && !m_unitOfScaling) {
        m_coding.unitRef = m_compuMethod.unitRef;
        m_coding.unitRefPlace = m_compuMethod.unitRefPlace;
    }
    // The first method whose scales gave any text keeps its descriptions, and those of later
    // methods are dropped.
    if (m_coding.valueDescriptions.empty())
        m_coding.valueDescriptions = std::move(m_compuMethod.valueDescriptions);
}

void CFibexReader::ReadBaseDataType(std::span<const XmlAttribute> attributes) {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name != "BASE-DATA-TYPE" || attribute.position >= kBaseDataTypeReach)
            continue;
        std::string_view value = attribute.value;
        while (value.starts_with('"'))
            value.remove_prefix(1);
        while (value.ends_with('"'))
            value.remove_suffix(1);
        // Any number of surrounding double quotes are stripped, so a value written as "A_UINT8" is
        // stored as A_UINT8; the first such attribute ends the loop, so later ones are ignored.
        m_coding.baseDataType = value;
        return;
    }
}

}  // namespace morvalen
