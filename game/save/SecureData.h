#pragma once
// The base of the save record: its format version, written first in the file.
namespace game {

class SecureData {
public:
    virtual ~SecureData() = default;

    int dataVersion = 0;  // overwritten with GameData's USER_DATA_VERSION before every save

    template <class V>
    void VisitFields(V& v) {
        v("dataVersion", dataVersion);
    }

protected:
    SecureData() = default;
    SecureData(const SecureData&) = default;
    SecureData& operator=(const SecureData&) = default;
};

}  // namespace game
