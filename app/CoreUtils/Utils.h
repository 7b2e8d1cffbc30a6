#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CoreUtils {

// Random helpers, a string cipher and day and month counters. Main thread only.
class Utils {
public:
    // Reads the key of the string cipher from the program settings ("AESKey" in
    // Settings/ProgramSettings under the resource root). Called at start; false, with an error and
    // no key, when the setting is missing.
    static bool LoadSettings();
    // The key read by LoadSettings, which it calls first while no key is known. Never logged.
    static const std::string& AESKey();

    // An engine random whole number between the two, both included, in either order.
    static int Random(int num1, int num2);
    // -1 or 1.
    static int RandomOne();
    static bool RandomBool();
    // returnCount different numbers of [min, max] in random order. With fewer numbers in the range
    // the shortage is logged and all of them are returned.
    static std::vector<int> RandomUnduplicated(int min, int max, int returnCount);
    // needCount numbers drawn from originList without putting back; the drawn ones leave the list.
    // A seed above 0 first re-seeds the engine's shared random source, which fixes every later
    // engine random draw too. A short list is logged and drawn empty.
    static std::vector<int> GetRandomNum(std::vector<int>& originList, int needCount, int seed);

    // AES-128-ECB with PKCS#7 under AESKey, as Base64; none for an empty text.
    static std::optional<std::string> AESEncrypt(std::string_view str);
    // The reverse; none for an empty text, and none, with an error, for a text that is not Base64
    // or not a cipher text of this key.
    static std::optional<std::string> AESDecrypt(std::string_view str);

    // Extensions::DaySince1970 and MonthSince1970 of the local date and time now.
    static int DaySince1970();
    static int MonthSince1970();
};

}  // namespace CoreUtils
