/*
 * Encoder and decoder narrow the same interval in step: each bit splits range_, the part that
 * stands for the bit is kept, and the range is widened by a byte while it is below kTop. Both then
 * teach the chance the same bit, so the decoder must make the same calls in the same order, with
 * models that start equal. The encoder's output is complete only after finish.
 */
#include "app/replay_range_coder.h"

namespace app {

namespace {
constexpr int kChanceBits = 11;
constexpr uint32_t kOne = 1u << kChanceBits;
constexpr int kMoveBits = 5;
constexpr uint32_t kTop = 1u << 24;

// From 1024 a 0 leads to 1056 and a 1 to 992. The shift rounds down, so the chance stays within 31
// to 2017 and neither bit's part of the range is ever empty.
void learn(BitChance& c, int bit) {
    if (bit) c.zero = static_cast<uint16_t>(c.zero - (c.zero >> kMoveBits));
    else c.zero = static_cast<uint16_t>(c.zero + ((kOne - c.zero) >> kMoveBits));
}

int bitLength(uint64_t v) {
    int n = 0;
    while (v) ++n, v >>= 1;
    return n;
}
}  // namespace

// Bit 32 of low_ is a carry into bytes already shifted out. A top byte of 0xff could still pass a
// later carry on, so it is only counted in cacheSize_ until that is settled. A held 0x12 with two
// 0xff behind it and a carry comes out as 13 00 00.
void RangeEncoder::shiftLow() {
    if (static_cast<uint32_t>(low_) < 0xff000000u || (low_ >> 32) != 0) {
        const auto carry = static_cast<uint8_t>(low_ >> 32);
        uint8_t held = cache_;
        do {
            out_.push_back(static_cast<char>(static_cast<uint8_t>(held + carry)));
            held = 0xff;
        } while (--cacheSize_ != 0);
        cache_ = static_cast<uint8_t>(low_ >> 24);
    }
    ++cacheSize_;
    low_ = (low_ & 0x00ffffffu) << 8;
}

void RangeEncoder::bit(BitChance& chance, int bit) {
    const uint32_t bound = (range_ >> kChanceBits) * chance.zero;
    if (!bit) {
        range_ = bound;
    } else {
        low_ += bound;
        range_ -= bound;
    }
    learn(chance, bit);
    while (range_ < kTop) {
        range_ <<= 8;
        shiftLow();
    }
}

void RangeEncoder::evenBit(int bit) {
    range_ >>= 1;
    if (bit) low_ += range_;
    while (range_ < kTop) {
        range_ <<= 8;
        shiftLow();
    }
}

void RangeEncoder::number(NumberModel& m, int64_t v) {
    bit(m.zero, v != 0);
    if (v == 0) return;
    bit(m.negative, v < 0);
    // Adding 1 before negating keeps the lowest int64_t from overflowing: -5 becomes 4, then 5.
    const uint64_t magnitude = v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
    const int length = bitLength(magnitude);  // 1 or more
    // Length 3 is coded as 1, 1, 0. At kLongest the closing 0 is left out, because the decoder
    // stops there by itself.
    for (int i = 1; i < length; ++i) bit(m.longer[static_cast<size_t>(i)], 1);
    if (length < NumberModel::kLongest) bit(m.longer[static_cast<size_t>(length)], 0);
    // Under the leading one: two bits through the length's tree, the rest even.
    size_t node = 0;
    for (int i = length - 2; i >= 0; --i) {
        const int b = static_cast<int>((magnitude >> i) & 1);
        // For 300 (binary 100101100, length 9) places 7 and 6 go through the tree, 5 and 4 are
        // even bits, and 3 to 0 use the low chances. The second tree bit takes node 1 or 2
        // according to the first.
        if (i >= length - 3) {
            bit(m.top[static_cast<size_t>(length)][node], b);
            node = 1 + static_cast<size_t>(b);
        } else if (i < NumberModel::kLowBits) {
            bit(m.low[static_cast<size_t>(length)][static_cast<size_t>(i)], b);
        } else {
            evenBit(b);
        }
    }
}

std::string RangeEncoder::finish() {
    // Five shifts push out the held byte and then the four bytes of low_.
    for (int i = 0; i < 5; ++i) shiftLow();
    return std::move(out_);
}

// The string is held by reference and must outlive the decoder. The first of the five bytes is the
// encoder's initial zero cache_, which falls off the top of the 32-bit code_.
RangeDecoder::RangeDecoder(const std::string& in) : in_(in) {
    for (int i = 0; i < 5; ++i) code_ = (code_ << 8) | nextByte();
}

uint8_t RangeDecoder::nextByte() {
    if (pos_ >= in_.size()) {
        ok_ = false;
        return 0;
    }
    return static_cast<uint8_t>(in_[pos_++]);
}

int RangeDecoder::bit(BitChance& chance) {
    const uint32_t bound = (range_ >> kChanceBits) * chance.zero;
    int b;
    if (code_ < bound) {
        range_ = bound;
        b = 0;
    } else {
        code_ -= bound;
        range_ -= bound;
        b = 1;
    }
    learn(chance, b);
    while (range_ < kTop) {
        range_ <<= 8;
        code_ = (code_ << 8) | nextByte();
    }
    return b;
}

int RangeDecoder::evenBit() {
    range_ >>= 1;
    int b = 0;
    if (code_ >= range_) {
        code_ -= range_;
        b = 1;
    }
    while (range_ < kTop) {
        range_ <<= 8;
        code_ = (code_ << 8) | nextByte();
    }
    return b;
}

int64_t RangeDecoder::number(NumberModel& m) {
    if (!bit(m.zero)) return 0;
    const bool negative = bit(m.negative) != 0;
    int length = 1;
    while (length < NumberModel::kLongest && bit(m.longer[static_cast<size_t>(length)])) ++length;
    uint64_t magnitude = 1;
    size_t node = 0;
    for (int i = length - 2; i >= 0; --i) {
        int b;
        if (i >= length - 3) {
            b = bit(m.top[static_cast<size_t>(length)][node]);
            node = 1 + static_cast<size_t>(b);
        } else if (i < NumberModel::kLowBits) {
            b = bit(m.low[static_cast<size_t>(length)][static_cast<size_t>(i)]);
        } else {
            b = evenBit();
        }
        magnitude = magnitude << 1 | static_cast<uint64_t>(b);
    }
    // Past the end nextByte supplies zeros, which still decode to something; that is dropped here.
    // Since 0 is also a real value, callers tell the two apart by ok().
    if (!ok_) return 0;
    return negative ? -static_cast<int64_t>(magnitude - 1) - 1 : static_cast<int64_t>(magnitude);
}

}  // namespace app
