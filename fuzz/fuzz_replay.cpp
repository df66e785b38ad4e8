// Runs the fuzz target over seeded random inputs shaped like what users type (digits, signs,
// points, exponents, &H/&O, blanks, other characters) and over raw random bytes, or over the
// files named on the command line (a crash input found by the fuzzer).
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char* argv[])
{
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            QFile file(QString::fromLocal8Bit(argv[i]));
            if (!file.open(QIODevice::ReadOnly))
                return 2;
            const QByteArray bytes = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   std::size_t(bytes.size()));
        }
        return 0;
    }
    // Inputs the fuzzer stopped on once, replayed first.
    const std::string found[] = {
        // Reads as 1.000000000000005E-18, whose 15 digits read back a little more than 5e-15
        // away from it.
        std::string(".000000000000000001000000000000005\xff"
                    "215"),
    };
    for (const std::string& text : found)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());

    std::mt19937 random(20261217);
    const std::string alphabet = "0123456789012345678901234567890123456789+-..eEeE&HhOo \t\n\rxyz,;D";
    constexpr int inputs = 500000;
    std::string text;
    for (int k = 0; k < inputs; ++k) {
        text.clear();
        const int length = int(random() % 40);
        if (k % 4 == 3) {
            for (int i = 0; i < length; ++i)
                text.push_back(char(random() % 256));
        } else {
            for (int i = 0; i < length; ++i)
                text.push_back(alphabet[random() % alphabet.size()]);
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    std::printf("%d inputs checked\n", inputs);
    return 0;
}
