// The add-device wizard's communications-port page: the two parallel ports
// for the parallel kinds, else every serial port that opens.
#pragma once
#include "broskel/CWizardPage.h"
#include "broskel/ObjectDictionary.h"
#include "mfc/CControls.h"
#include <map>
#include <memory>
#include <string>

class BROSKEL_API CPortPage : public CWizardPage {
public:
    CPortPage();
    BOOL OnInitDialog() override;
    // Stores the port's number and name.
    LRESULT OnWizardNext() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CListBox portList;
    std::map<std::string, std::unique_ptr<CDWORDObject>> ports;
};

// Whether the kind is one of the parallel-port kinds.
bool isParallelKind(const GUID& kind);
// The port name of a port number for the kind: "LPT2" for 632 and "LPT1"
// for 888 on the parallel kinds, else "COM" and the number.
CString portNameOf(const GUID& kind, uint32_t port);
