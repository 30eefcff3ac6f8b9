/*
 * Builds a small sample drawing in memory and offers the steps a host needs around it: publishing
 * its name, listing model space and storing its extents. Entities are created with new, handed to
 * the database and closed at once, so later passes can open them again. The listing and the
 * extents walk model space through an iterator and work on any database, while the name is a fixed
 * pair of constants.
 */
#include "builtin_drawing.h"

#include <sdk/db_2d_polyline.h>
#include <sdk/db_arc.h>
#include <sdk/db_block_table.h>
#include <sdk/db_circle.h>
#include <sdk/db_database.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_line.h>
#include <sdk/db_open.h>
#include <sdk/ge/extents3d.h>

#include "hostsim/system_variables.h"

namespace console {

namespace {

// Does nothing when the layer table cannot be opened; the drawing is then built without the layer.
void addLayer(OdDbDatabase& database, const wchar_t* name, int colour) {
    OdDbObjectPointer<OdDbLayerTable> layers(database.getLayerTableId(), OdDb::kForWrite);
    if (layers.openStatus() != eOk) {
        return;
    }
    auto* layer = new OdDbLayerTableRecord();
    layer->setName(name);
    layer->setColorIndex(colour);
    OdDbObjectId id;
    // Once added, the layer belongs to the table and is only closed; a refused one still belongs
    // to this function and is deleted.
    if (layers->add(id, layer) == eOk) {
        layer->close();
    } else {
        delete layer;
    }
}

// Takes over the entity in both outcomes, so callers can pass a new object straight in and must
// not touch it afterwards.
void append(OdDbBlockTableRecord& space, OdDbEntity* entity, const wchar_t* layer) {
    OdDbObjectId id;
    if (space.appendOdDbEntity(id, entity) == eOk) {
        entity->setLayer(layer);  // by name: needs the entity's database
        entity->close();
    } else {
        delete entity;
    }
}

}  // namespace

// The caller receives a database made with new. If model space cannot be opened, the database is
// still returned, without entities.
OdDbDatabase* buildBuiltinDrawing() {
    auto* database = new OdDbDatabase();
    // Comes before the walls, which look this layer up by its name.
    addLayer(*database, L"Walls", 1);
    OdDbObjectPointer<OdDbBlockTableRecord> space(database->getModelSpaceId(), OdDb::kForWrite);
    if (space.openStatus() == eOk) {
        // A 10 by 6 room with a door swing, a column and a shelf.
        const OdGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}};
        // The modulo closes the outline: for i = 3 the line runs from corner 3, (0, 6), back to
        // corner 0.
        for (int i = 0; i < 4; ++i) {
            append(*space.get(), new OdDbLine(corners[i], corners[(i + 1) % 4]), L"Walls");
        }
        append(*space.get(), new OdDbCircle(OdGePoint3d(5, 3, 0), 0.5), L"0");
        // Angles are in radians, so this quarter turn runs from (1, 2) to (0, 3), with its centre
        // on the left wall.
        append(*space.get(), new OdDbArc(OdGePoint3d(0, 2, 0), 1.0, 0.0, 1.5707963267948966), L"0");
        // A shelf along the top wall that bends round the corner in a quarter circle.
        OdGePoint3dArray shelf;
        shelf.push_back({6, 5, 0});
        shelf.push_back({8, 5, 0});
        shelf.push_back({9, 4, 0});
        OdGeDoubleArray bulges;
        // One bulge for each vertex, applying to the segment that starts there. The middle one
        // bends (8, 5) to (9, 4) about the centre (8, 4) with radius 1.
        bulges.push_back(0.0);
        bulges.push_back(-0.41421356237309503);  // tan(pi/8): a quarter turn, clockwise
        bulges.push_back(0.0);
        append(*space.get(),
               new OdDb2dPolyline(OdDb::k2dSimplePoly, shelf, 0, false, 0, 0, &bulges), L"0");
    }
    return database;
}

void publishDrawingName() {
    hostsim::setVariable(L"DWGNAME", std::wstring(kBuiltinDrawingName));
    hostsim::setVariable(L"DWGPREFIX", std::wstring(kBuiltinDrawingFolder));
}

std::wstring listModelSpace(OdDbDatabase& database) {
    OdDbObjectPointer<OdDbBlockTableRecord> space(database.getModelSpaceId(), OdDb::kForRead);
    if (space.openStatus() != eOk) {
        return L"Model space cannot be read.\n";
    }
    std::wstring text;
    // The iterator hands out each entity open, so it must be closed before the next step; the null
    // check covers those that could not be had.
    for (auto it = space->newIterator(); it && !it->done(); it->step()) {
        OdDbEntity* entity = it->entity();
        if (!entity) {
            continue;
        }
        text += L"  " + std::wstring(entity->isA()->name().c_str()) + L" on layer " +
                entity->layer().c_str() + L"\n";
        entity->close();
    }
    return text.empty() ? L"Model space is empty.\n" : text;
}

void storeModelSpaceExtents(OdDbDatabase& database) {
    OdDbObjectPointer<OdDbBlockTableRecord> space(database.getModelSpaceId(), OdDb::kForRead);
    if (space.openStatus() != eOk) {
        return;
    }
    OdGeExtents3d all;
    // Stays false when no entity gives extents, and the variables and header then keep their
    // former values instead of taking an empty box.
    bool any = false;
    for (auto it = space->newIterator(); it && !it->done(); it->step()) {
        OdDbEntity* entity = it->entity();
        if (!entity) {
            continue;
        }
        OdGeExtents3d one;
        // An entity without extents is left out but still closed below. For the built-in room the
        // union is (0, 0, 0) to (10, 6, 0).
        if (entity->getGeomExtents(one) == eOk) {
            all.addExt(one);
            any = true;
        }
        entity->close();
    }
    if (any) {
        const OdGePoint3d min = all.minPoint();
        const OdGePoint3d max = all.maxPoint();
        hostsim::setVariable(L"EXTMIN", min.x, min.y, min.z);
        hostsim::setVariable(L"EXTMAX", max.x, max.y, max.z);
        // The drawing's header says the same.
        database.setEXTMIN(min);
        database.setEXTMAX(max);
    }
}

}  // namespace console
