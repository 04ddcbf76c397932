// The ODB++ settings block of a text design file.
#pragma once

class PcbDesign;
class ReportWriter;

// "(ODBSETTINGS": the job folder, the view-log flag and every layer record in order; nothing
// for a board without ODB++ settings.
bool WriteTextOdbSettings(PcbDesign& design, ReportWriter* writer);
