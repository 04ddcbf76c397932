// The CAM queue entries of the Gerber and NC drill settings blocks of a text design file.
#pragma once

class ReportWriter;
class SetMgr;

// One "(CAMQUEUEENTRY" for each entry of the queue, in index order: the name, the layers and
// the output options.
bool WriteTextCamQueue(SetMgr& queue, ReportWriter* writer);
