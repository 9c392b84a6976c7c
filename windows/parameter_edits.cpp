// The configuration dialog's eleven parameter edits, each tied to its field of the current
// set: all filled from the set, and each read back into it when the user leaves it.
#include "parameter_edits.h"

#include <cstddef>
#include <cstdint>

#include "config/number_text.h"
#include "config/parameter_set.h"
#include "res/resource_ids.h"

namespace saver {

namespace {

struct FloatEdit {
    int id;
    float ParameterSet::*field;
};

struct IntegerEdit {
    int id;
    std::int32_t ParameterSet::*field;
};

constexpr FloatEdit floatEdits[] = {
    {IDC_VISIBILITY_RANGE, &ParameterSet::visibilityRange},
    {IDC_ROTATION_SPEED, &ParameterSet::rotationSpeed},
    {IDC_NORMAL_SPEED, &ParameterSet::normalSpeed},
    {IDC_PANIC_SPEED, &ParameterSet::panicSpeed},
    {IDC_CROWD_SPEED, &ParameterSet::crowdSpeed},
    {IDC_ACCELERATION, &ParameterSet::acceleration},
    {IDC_DECELERATION, &ParameterSet::deceleration},
};

constexpr IntegerEdit integerEdits[] = {
    {IDC_PANIC_NUMBER, &ParameterSet::panicNumber},
    {IDC_CROWD_NUMBER, &ParameterSet::crowdNumber},
    {IDC_CONSIDERED_NUMBER, &ParameterSet::consideredNumber},
    {IDC_TOTAL_NUMBER, &ParameterSet::totalNumber},
};

// Stores the number read from `text` in the field of edit `id`; false when no edit has that id.
template <typename Edit, std::size_t count, typename Reader>
bool readEdit(const Edit (&edits)[count], int id, const char* text, Reader read) {
    for (const Edit& edit : edits) {
        if (edit.id == id) {
            // Text that is no number leaves the field as it was, yet the id still counts as found,
            // so the caller refreshes the edits and the old value comes back.
            if (const auto value = read(text)) {
                currentParameters.*edit.field = *value;
            }
            return true;
        }
    }
    return false;
}

}  // namespace

void fillParameterEdits(HWND dialog) {
    for (const FloatEdit& edit : floatEdits) {
        SetDlgItemTextA(dialog, edit.id, writeFloatField(currentParameters.*edit.field).c_str());
    }
    for (const IntegerEdit& edit : integerEdits) {
        SetDlgItemTextA(dialog, edit.id, writeInt32Field(currentParameters.*edit.field).c_str());
    }
}

void commitParameterEdit(HWND dialog, int id) {
    char text[fieldTextBufferSize] = {};
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    // The float table is tried first, and a match there skips the integer one. An id in neither
    // table, such as IDC_NAME, stores nothing and refreshes nothing.
    if (readEdit(floatEdits, id, text, readFloatField) ||
        readEdit(integerEdits, id, text, readInt32Field)) {
        fillParameterEdits(dialog);
    }
}

}  // namespace saver
