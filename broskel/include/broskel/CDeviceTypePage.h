// The add-device wizard's device-type page: the makers' groups and their
// models, as the component manager lists the device kinds. Next stores the
// kind and rebuilds every page behind it for that kind.
#pragma once
#include "broskel/CWizardPage.h"
#include "broskel/DeviceKinds.h"
#include "mfc/CControls.h"

class BROSKEL_API CDeviceTypePage : public CWizardPage {
public:
    CDeviceTypePage();
    // Deletes the device types.
    ~CDeviceTypePage() override;
    // Asks the manager for the device kinds; a refusal is told with its code
    // and cancels the wizard.
    BOOL OnInitDialog() override;
    LRESULT OnWizardNext() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CListBox models, manufacturers;
    CDeviceTypeMap deviceTypes;

protected:
    // Lists the models of the selected group.
    void OnSelchangeManufacturer();

private:
    void clearTypes();
    DECLARE_MESSAGE_MAP()
};
