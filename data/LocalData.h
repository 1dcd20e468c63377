#pragma once

#include <memory>
#include <string>

#include "data/LOCALDATA_TYPE.h"
#include "engine/Json.h"

// One saved-data record: the key (also its file name), its kind and a changed flag that is never
// written. Every change sets the flag; a save writes only flagged records and clears the flag only
// once the file is safely on disk, so a failed write is tried again at the next save.
class LocalData {
public:
    std::string key;
    LOCALDATA_TYPE type = LOCALDATA_TYPE::NONE;

    virtual ~LocalData() = default;

    virtual void AddData(int /*value*/, bool /*isfree*/) {}
    virtual void UseData(int /*value*/) {}

    // Writes the record's file when it is changed. True when nothing was to be written or the
    // write succeeded; false (and still changed) when the write failed.
    bool SaveData();
    void LoadedCloudData() { _valueChanged = true; }
    void SetValueChangeTrue() { _valueChanged = true; }
    LOCALDATA_TYPE GetDataType() const { return type; }
    bool IsValueChanged() const { return _valueChanged; }

    // The record's members in file order (its own fields, then `key` and `type`).
    virtual engine::json::OrderedJson ToJson() const = 0;
    // Fills the members found in `j`; on a type error returns false and changes nothing.
    virtual bool FromJson(const engine::json::Json& j, std::string* error) = 0;
    virtual std::unique_ptr<LocalData> Clone() const = 0;
    // Takes the values of `other`, which must be of the same kind, and its changed flag; the key
    // stays. False, and nothing changed, for another kind.
    bool CopyValuesFrom(const LocalData& other);

protected:
    LocalData() = default;
    LocalData(std::string key_, LOCALDATA_TYPE type_) : key(std::move(key_)), type(type_) {}
    LocalData(const LocalData&) = default;
    LocalData& operator=(const LocalData&) = default;

    virtual void AssignValues(const LocalData& other) = 0;

    bool _valueChanged = false;

private:
    friend class LocalDataIOManager;
    void ClearValueChanged() { _valueChanged = false; }
};

// The pieces every record class repeats: JSON through its field list, cloning and assignment.
template <class T>
class LocalDataOf : public LocalData {
public:
    engine::json::OrderedJson ToJson() const override {
        return engine::json::ToJson(static_cast<const T&>(*this));
    }
    bool FromJson(const engine::json::Json& j, std::string* error) override {
        T& self = static_cast<T&>(*this);
        const LOCALDATA_TYPE kind = self.type;
        const std::string ownKey = self.key;
        if (!engine::json::FromJson(j, self, error)) return false;
        // The kind comes from the class and the key from the file name or document entry, never
        // from the text itself: a record cannot turn into another kind or name another file.
        self.type = kind;
        self.key = ownKey;
        return true;
    }
    std::unique_ptr<LocalData> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

protected:
    using LocalData::LocalData;
    void AssignValues(const LocalData& other) override {
        static_cast<T&>(*this) = static_cast<const T&>(other);
    }
};
