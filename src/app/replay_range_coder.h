// A small adaptive binary range coder for the replay's finger steps: each bit is coded with a
// probability that learns from the bits coded before it in the same context, so a finger that
// mostly moves a few pixels in the direction it moved last costs few bits a frame.
//
// Whole numbers are binarised as: zero or not, the sign, the bit length in unary, then the two
// bits under the leading one (all adaptive, the latter per length), the lowest kLowBits bits
// adaptive per length and place (a finger on a coarser grid leaves them always 0), and any
// bits between as even bits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace app {

// The chance of a 0, in 1/2048, moving a 32nd of the way to each bit seen.
struct BitChance {
    uint16_t zero = 1024;
};

// The adaptive parts of one whole number's binarisation.
struct NumberModel {
    static constexpr int kLongest = 40;  // bit lengths past this are not coded (nor read)
    static constexpr int kLowBits = 4;
    BitChance zero, negative;
    std::array<BitChance, kLongest + 1> longer;
    std::array<std::array<BitChance, 3>, kLongest + 1> top;  // a two-level tree per length
    std::array<std::array<BitChance, kLowBits>, kLongest + 1> low;
};

class RangeEncoder {
public:
    void bit(BitChance& chance, int bit);
    void evenBit(int bit);
    // |v| < 2^kLongest.
    void number(NumberModel& model, int64_t v);
    // The bytes; the encoder is spent after it.
    std::string finish();

private:
    void shiftLow();
    uint64_t low_ = 0;
    uint32_t range_ = 0xffffffffu;
    uint8_t cache_ = 0;
    uint64_t cacheSize_ = 1;
    std::string out_;
};

class RangeDecoder {
public:
    explicit RangeDecoder(const std::string& in);
    int bit(BitChance& chance);
    int evenBit();
    int64_t number(NumberModel& model);
    // False once it read past its bytes or met a number it could not have coded.
    bool ok() const { return ok_; }

private:
    uint8_t nextByte();
    const std::string& in_;
    size_t pos_ = 0;
    uint32_t range_ = 0xffffffffu, code_ = 0;
    bool ok_ = true;
};

}  // namespace app
