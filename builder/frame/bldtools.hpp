// The builder's tools: the delete tool, which deletes whatever the
// builder has selected.
#pragma once

#include "glue/builderglue.hpp"

#include <tool.hpp>

class KelDeleteTool : public KelTaskTool {
public:
    KelDeleteTool() = default;
    KelDeleteTool(const KelDeleteTool& other) : KelTaskTool(other) { }
    ~KelDeleteTool() override;
    KelDeleteTool& operator=(const KelDeleteTool& other);

    KEL_GET_SDO(KelDeleteTool)
    KEL_SET_EQUALTO(KelDeleteTool)

    // A project element that allows it deletes itself and is no longer
    // selected; a view of the dialog being laid out is deleted as the
    // Delete key deletes it, unless its class is read-only (a beep).
    void activateAction() override;
};
