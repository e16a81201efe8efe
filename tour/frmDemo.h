#pragma once
// The tour window: a narrow window kept beside the main window that shows
// the tour's pages. Its page, buttons and step actions come with the tour.

#include "platform/forms/Form.h"

class frmDemo : public platform::Form
{
    Q_OBJECT
public:
    frmDemo();
};
