/*
 * Exposes the quality classes to QML without touching their own declarations. Each struct is an
 * empty gadget that only carries registration data: the foreign class it stands for and the name
 * QML uses. Nothing here runs or keeps state. Most types can be created from QML, while those
 * filled or opened by C++ are marked uncreatable and the painted base has no name.
 */
#pragma once

// The QML types of lumora_quality_views, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand).

#include "features/quality/lossless_section.h"
#include "features/quality/ltas_chart.h"
#include "features/quality/quality_page_model.h"
#include "features/quality/quality_scope_picker.h"
#include "features/quality/spectrogram_labels.h"
#include "features/quality/spectrum_data.h"
#include "features/quality/spectrum_items.h"
#include "features/quality/spectrum_page_model.h"
#include "features/quality/verdict_view.h"

#include <QtQml/qqml.h>

struct LumoraLosslessSectionModelForeign {
    // Q_GADGET lets moc record the QML_ macros below it; without it the registration would not be
    // seen.
    Q_GADGET
    QML_FOREIGN(lumora::quality::LosslessSectionModel)
    QML_NAMED_ELEMENT(LosslessSectionModel)
};

struct LumoraLtasChartForeign {
    Q_GADGET
    QML_FOREIGN(lumora::quality::LtasChart)
    QML_NAMED_ELEMENT(LtasChart)
};

struct LumoraQualityPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::quality::QualityPageModel)
    QML_NAMED_ELEMENT(QualityPageModel)
};

struct LumoraQualityScopePickerForeign {
    // The QML name carries a Model suffix that the C++ class lacks, so a search for one does not
    // find the other.
    Q_GADGET
    QML_FOREIGN(lumora::quality::QualityScopePicker)
    QML_NAMED_ELEMENT(QualityScopePickerModel)
    QML_UNCREATABLE("Made by showQualityScopePicker")
};

struct LumoraSpectrogramLabelsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::quality::SpectrogramLabels)
    QML_NAMED_ELEMENT(SpectrogramLabels)
};

struct LumoraSpectrogramLegendForeign {
    Q_GADGET
    QML_FOREIGN(lumora::quality::SpectrogramLegend)
    QML_NAMED_ELEMENT(SpectrogramLegend)
};

struct LumoraSpectrogramPictureForeign {
    Q_GADGET
    QML_FOREIGN(lumora::quality::SpectrogramPicture)
    QML_NAMED_ELEMENT(SpectrogramPicture)
};

struct LumoraSpectrumDashedLineForeign {
    Q_GADGET
    QML_FOREIGN(lumora::quality::SpectrumDashedLine)
    QML_NAMED_ELEMENT(SpectrumDashedLine)
};

struct LumoraSpectrumDataForeign {
    // QML can name this type and read its properties, but an attempt to create one fails with the
    // message below.
    Q_GADGET
    QML_FOREIGN(lumora::quality::SpectrumData)
    QML_NAMED_ELEMENT(SpectrumData)
    QML_UNCREATABLE("Filled by the page that shows the spectrum")
};

struct LumoraSpectrumPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::quality::SpectrumPageModel)
    QML_NAMED_ELEMENT(SpectrumPageModel)
};

struct LumoraVerdictViewForeign {
    Q_GADGET
    QML_FOREIGN(lumora::quality::VerdictView)
    QML_NAMED_ELEMENT(VerdictView)
};

// The painted layers' base, so that tools see their item properties.
struct LumoraCountedPaintedItemForeign {
    // Anonymous means QML knows the properties but has no name by which to create or refer to the
    // type.
    Q_GADGET
    QML_FOREIGN(lumora::quality::CountedPaintedItem)
    QML_ANONYMOUS
};
