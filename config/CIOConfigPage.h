#pragma once
#include "config/ChannelTexts.h"
#include "config/ConfigPageRules.h"
#include "config/SystemConfigPage.h"
#include "config/model/IOConfigArea.h"

class CBCGPProp;
class CBCGPPropList;
class ChannelBytes;
class ChannelLayout;
struct IoCounts;

// The base-unit I/O page (template 237): the digital address ranges and, in a property grid, the settings of
// the analog input and output channels, laid out by the model code. Edits go into the page's copy of the I/O
// area, which OK writes back (always marking the project modified).
class CIOConfigPage : public SystemConfigPage {
public:
    static constexpr int kTemplateId = 237;

    CIOConfigPage(ResourceLibrary& resources, CProjectManager& project, const ConfigPageRules& rules);

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    void BuildIOProperties();
    void OnPropertyChanged(CBCGPProp* prop);
    ChannelLayout Layout() const;
    IoCounts Counts() const;
    ChannelBytes Bytes();

    const ConfigPageRules& m_rules;
    ChannelTexts m_texts;
    CBCGPPropList* m_propList = nullptr;
    IOConfigArea m_area;
};
