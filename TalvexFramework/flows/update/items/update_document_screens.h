// Makes the update flow's document and location items known: the scenes of the national-ID and
// passport items (update_national_id_screens.h, update_passport_screens.h), and the screens of the
// security-question and location items, where the hub's gates find them (updateTypeViewController).
// Thread contract: main queue, or the thread of the entry call.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DOCUMENT_SCREENS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DOCUMENT_SCREENS_H_

namespace talvex {

// Registers the scenes of "UpdateNationalIdStoryBoard" and "UpdatePassportStoryBoard" in the
// framework bundle.
void registerUpdateDocumentScenes();

// Registers the screens of the security-question, location, passport and national-ID items.
void registerUpdateDocumentAndLocationScreens();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DOCUMENT_SCREENS_H_
