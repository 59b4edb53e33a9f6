#pragma once
// What the missions and challenge dialogs share: the fetch of today's offer from the score
// server, the accepted / offer / no-record views and the one action button (Apply or
// Cancel). MissionsController and ChallengeController say which records, texts, endpoint and
// fields are theirs and how a record is shown.
#include <glm/vec4.hpp>
#include <string>

#include "localisation/all_languages.h"
#include "platform/net/http_client.h"
#include "platform/scene/component.h"
#include "platform/time/coroutine.h"

namespace zv {

class Image;
class Text;

class GoalDialog : public Behaviour {
 public:
  Ref<GameObject> messageBox;     // the dialog; closed with its trigger "TriClose"
  Ref<GameObject> parentContent;  // the group that shows a record
  Ref<Text> textNoContent;
  Ref<Text> textTitle, textInfo, textNote;
  Ref<Text> textApplyCancel;
  Ref<Image> imageButApplyCancel;
  glm::vec4 colorApply{0.3f, 0.8f, 0.35f, 1.0f};
  glm::vec4 colorCancel{0.95f, 0.35f, 0.55f, 1.0f};
  float requestTime = 0.1f;  // seconds between looks at the request
  float maxTime = 10.0f;     // then the routine just waits for the request's own timeout

  void StartShowMessage(bool updateLanguages);
  void UpdateLanguage();
  void ButtonApplyCancelClick();
  void ButtonCloseClick();
  void HandleFailLoad();
  virtual void SetValueContent(const std::string& dataString) = 0;

  void Awake() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;
  void OnDestroy() override;

  // A fetch is under way (for tests and the dump).
  bool fetching() const { return fetchId_ != 0; }

 protected:
  // The record fields and settings of one kind of goal.
  struct Goal {
    std::string* use;   // accepted
    std::string* fresh; // last offered
    std::string* old;   // last completed
    bool* isNewDay;
    bool* autoGet;
    const std::string* endpoint;
    const char* table;
    void (*parse)();
    void (*save)();
    bool (*usable)(const std::string&);
    const AllLanguages::Texts* title;
    const AllLanguages::Texts* info;
    const AllLanguages::Texts* note;
    const AllLanguages::Texts* noContent;
    const char* dumpName;  // its section of the state dump
  };
  virtual Goal goal() const = 0;

  // Accepts the offer shown (GetNewMissions / GetNewChallenge).
  void AcceptOffer();
  // Starts the fetch routine, dropping one still under way (GetValueMissions / ...).
  void StartFetch();
  void StopFetch();

 private:
  Coroutine FetchRoutine();
  void TakeAnswer(const HttpRequest& request);
  void ShowRecord(const std::string& record);
  void Label(const AllLanguages::Texts& word, glm::vec4 colour);
  bool LabelIsCancel() const;

  uint64_t fetchId_ = 0;
  HttpRequestPtr request_;
  std::string shown_;  // the record in view; empty in the no-record view
};

}  // namespace zv
