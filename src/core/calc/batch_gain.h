#pragma once
// Heat that one batch of goods brings into the room: product cooling or freezing,
// respiration of living produce, and cooling of its containers.
#include "calc/derived_inputs.h"
#include "calc/working.h"
#include "project/choices.h"
#include "project/project_record.h"

namespace kelvara {

struct BatchGain {
    double total = 0;            // W: product + respiration + container
    double respiration = 0;      // W
    double container = 0;        // W
    bool finalBelowRoom = false; // cooled to a final temperature below the room's
    // The processing time over which the product and container heat is a mean, s; 0 when
    // nothing is cooled. That heat comes once per batch, respiration all day.
    double processSeconds = 0;
    Working working;             // the quantities behind the total
};

// Load 1..8 with the properties of its product; the working is kept only when it is wanted.
BatchGain BatchHeatGain(const ProjectRecord& record, const ProductProps& product, int load,
                        WithWorking withWorking = WithWorking::No);

} // namespace kelvara
