#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "config/parameter_set.h"
#include "context_help.h"
#include "res/resource_ids.h"
#include "support/config_records.h"

namespace saver::fixture {

// A call of the help entry, as the dialog made it.
struct HelpCall {
    HWND caller;
    LPCSTR file;
    UINT command;
    HH_POPUP popup;
    std::string text;
};
extern std::vector<HelpCall> helpCalls;

// The dialog opened from the real template, modeless so that the test can drive it; the
// configuration file lies in a folder of its own. Message boxes and help calls are recorded.
class ConfigDialog : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void open();
    HWND item(int id) const { return GetDlgItem(dialog_, id); }
    HWND nameEdit() const { return GetWindow(item(IDC_NAME), GW_CHILD); }
    std::string text(int id) const;
    std::vector<std::string> listedNames() const;
    // Types into the name box over whatever it holds, one character at a time.
    void typeName(const std::string& name);
    // Puts a text into a parameter edit and moves the focus on, which commits it.
    void enterParameter(int id, const char* value);
    void click(int id);
    // Chooses a list item as the user's click in the dropped-down list does.
    void choose(const std::string& name);

    std::string file() const { return folder_->configBytes(); }
    void writeFile(const std::string& bytes) const { folder_->writeConfig(bytes); }
    bool fileExists() const { return std::filesystem::exists(folder_->configPath()); }
    std::filesystem::path configPath() const { return folder_->configPath(); }
    // Loads the file as the entry does before the dialog opens.
    static void loadAsAtStart();

    HWND dialog_ = nullptr;

  private:
    std::optional<ConfigFolder> folder_;
};

void expectCurrent(const ParameterSet& expected);

struct EditText {
    int id;
    const char* text;
};
extern const EditText defaultTexts[11];

}  // namespace saver::fixture
