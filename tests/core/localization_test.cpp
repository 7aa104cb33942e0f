/*
 * Checks the two localization tables and the lookup built on them. Two key lists, keys with a
 * named constant and all other keys, fix the exact key set each table must hold. Fixed rows pin
 * English and Arabic texts the framework relies on, quoted rows pin texts that screens show, and
 * an accessor table ties each texts:: function to the key it reads. TalvexLocalizations is one
 * shared object whose selected language decides which table localized() and every texts:: function
 * read, so the fixture puts English back after each test. Further tests cover missing keys giving
 * themselves back, lookups before any language is chosen (run in a fresh process), and lookups
 * racing a language switch on another thread.
 */
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"

namespace talvex {
namespace {

// clang-format off
// Keys that have a named text constant.
constexpr std::array<std::string_view, 126> kConstantKeys = {
    "locationAccessFailed", "IsAmlBlackListed", "acceptTermsAndConditions", "readTermsAndConditions", "eSignature",
    "iHaveSignature", "applyForSignature", "password", "nationalIdDescription", "passportDescription",
    "securityQuestionUpdateAuthenticationContent", "skipAuthentication", "settings", "continue", "name", "address",
    "state", "nationalIdNumber", "cancel", "profession", "religion", "dateOfExpiry", "somethingWentWrong",
    "cameraAccessFailed", "exit", "rescan", "ekycSuccessfullyDone", "start", "documentPreScanContent",
    "passportPreScanContent", "facePreCapContent", "intro1", "deviceLocation", "introPassport", "introPassportOrNI",
    "intro2", "intro3", "intro4", "intro5", "intro7", "intro9", "intro10", "intro12", "iHaveSignatureWarningMessage",
    "applyForSignatureWarningMessage", "done", "skip", "birthDate", "maritalStatus", "gender", "type_your_email",
    "type_your_password", "newPassword", "type_your_confirm_password", "type_your_phoneNumber", "confirmAndContinue",
    "sendEmailOtpContent", "sendPhoneOtpContent", "confirm", "emailOtpContentConfirmationMessage",
    "phoneOtpContentConfirmationMessage", "timerOtpMessage", "second", "resend", "otpSendTo", "emailOtpSendTo",
    "edit", "please_flip_national_id", "documentNumber", "successfulRegistration", "nameEn", "nameAr",
    "passportDocumentNumber", "documentCode", "issuingAuthority", "nationality", "visualZone",
    "choosePersonalConfirmation", "nationalId", "passport", "locationSuccessText", "getLocationText",
    "getLocationButtonText", "makeDefault", "addMail", "addPhone", "enter_your_answer", "retry", "createPassword",
    "locationAccessFailureMessage", "deleteEmailWarningMessage", "deletePhoneWarningMessage", "delete",
    "authenticatedSuccessfully", "authenticationFailed", "phoneOtpSent", "securityQuestionAuthenticationContent",
    "cameraAccessFailedMessage", "updateNationalId", "updatePassport", "updatePhone", "updateEmail", "updateLocation",
    "updateSecurityQuestion", "updatePassword", "updateDevice", "updatedSuccessfully", "youCanChooseOneOption",
    "forgetPasswordTitle", "forgetIMEITitle", "forgetEmailTitle", "forgetPhoneNumberTitle", "forgetLocationTitle",
    "forgetPasswordDescription", "forgetIMEIDescription", "forgetEmailDescription", "forgetPhoneDescription",
    "forgetLocationDescription", "forgetText", "nationalIdOrPassportNumber", "nationalIdAlreadyExist", "sign",
    "contarctSignedSuccessfully", "termsAndConditionExitPopup", "approve", "successfullStep",
};

// Every other key of the tables.
constexpr std::array<std::string_view, 182> kOtherKeys = {
    "someThingWentWrong",
    // error and validator keys, and the card of the device-saving setting
    "generalErrorMessage", "requiredCardExpiry", "invalidCardExpiry", "invalidCardExpiryOldDate",
    "requiredCardHolderName", "invalidCardHolderName", "save_mobile_device",
    "backButtonDirection", "regularFont", "secondFont", "mediumFont", "semiBoldFont", "boldFont", "quarterTurns",
    "fontFamily", "anotherFontFamily", "top_bg", "anotherLang", "welcome", "isNtraBlackListed", "isCsoBlackListed",
    "couldNotReachFile", "forgotResetPassword", "contactUs", "username", "signInTitle", "fullName", "mail",
    "mobileNumber", "confirmPassword", "errorFormatPassword", "scanIDFrontSide", "takeAPictureOfFrontSide",
    "takeAPictureOfFrontSideAgain", "takeAPictureOfBackSide", "takeAPictureOfBackSideAgain", "recentTransactions",
    "pleaseVerifyAllTheData", "loginUserNameHelp", "loginPasswordHelp", "registerFirstNameHelp",
    "registerLastNameHelp", "registerUsernameHelp", "registerMailHelp", "registerMobileNumberHelp",
    "registerPasswordHelp", "registerConfirmPasswordHelp", "verifyOTP", "verifyMessage", "resendIn", "resendOTP",
    "verificationCodeError", "needToVerify", "termsAndConditions", "logout", "home", "ekycPopupSuccess",
    "ekycPopupError", "tryAgain", "aboutUs", "aNewVersionIsAvailableNow", "yourApplicationIsOutOfDate",
    "oldMobileNumber", "newMobileNumber", "EKYC", "descriptionOptional", "fromAccount", "toAccount", "amount",
    "chooseAccount", "dateOfBirth", "factoryNumber", "allCorrect", "incorrectTryAgain", "status", "sex", "agreeTo",
    "emptyError", "lengthError", "lengthErrorMax", "englishLettersOnlyAllowed", "mailFormatError",
    "mobileNumberLengthError", "mobileNumberFormatError", "invalidFormat", "errorPartOfUsername", "mobileWithX",
    "lastRefresh", "registerSuccessMessage", "initFail", "frontDocumentAutoCaptureInterrupted", "cameraInitFailed",
    "noCameraPermission", "noFacesDetected", "backDocumentAutoCaptureInterrupted", "passiveLivenessInterrupted",
    "SmileLivenessInterrupted", "facesNotMatch", "faceNotReal", "verificationFail", "noFrontCameraOnDeviceAvailable",
    "backSideNotTheSameAsTheFront", "digitalOnBoardingClosed", "expiredId", "login", "createAccount",
    "facePreCapTitle", "documentPreScanTitle", "passportPreScanTitle", "timeoutExeption", "isFrontSideWhileBackScan",
    "requiredField", "nationalIdFieldValidation", "isBackSideWhileFrontScanMessage",
    "PAGE_DOESNT_MATCH_DOCUMENT_TYPE_OF_PREVIOUS_PAGE", "noConnection", "male", "female", "DocumentTypeNotRecognized",
    "sendEmailOtp", "sendPhoneOtp", "invalid_phone_number", "invalid_english_name", "invalid_english_name_min",
    "invalid_english_name_max", "invalid_arabic_name", "invalid_arabic_name_min", "invalid_arabic_name_max",
    "required_phone_number", "invalid_email", "required_email", "emailOtpMessage", "invalid_password",
    "maximum_invalid_password", "minimum_invalid_password", "invalid_confirm_password", "manufacture", "modelName",
    "imei", "saveMobileData", "cannotGetMobileDeviceData", "resave", "rewrite", "invalid_pin_code",
    "required_pin_code", "required_password", "required_english_name", "required_arabic_name", "saveMobileDevice",
    "nationalIdError", "passportError", "mobile_info_saved", "login_with_this_device_next_time", "unAuth",
    "re-createAccount", "noDocumentTypeBeforeSmileLiveness", "latitude", "longitude", "locationAccessErrorText",
    "choose_question", "required_question", "required_answer", "invalid_answer", "connectionErrorMessage",
    "authErrorMessage", "unExpectedError", "closedByApplicant", "exceededTraialsLimit", "required_field", "update", "errorEmptyPassword",
    "errorLengthPassword", "errorMaxLengthPassword", "errorMissingUppercase", "errorMissingLowercase",
    "errorMissingNumber", "errorMissingSymbol", "required_confirm_password", "enterValidPasswordFirst",
    "confirmPasswordError",
    // the forget flow's word to an applicant whose change cannot be made there
    "forgetChangeNotAvailable",
};

// One key with its expected English and Arabic texts. Leading and trailing blanks, newlines and
// punctuation all count, because comparison is exact.
struct FixedText {
  std::string_view key, english, arabic;
};

// Texts the framework's logic and messages rely on, exactly as stored.
constexpr FixedText kFixedTexts[] = {
    {"backButtonDirection", "0", "180"},
    {"regularFont", "Cairo", "GE Flow"},
    {"secondFont", "GE Flow", "Cairo"},
    {"mediumFont", "Poppins-Medium", "Poppins-Medium"},
    {"semiBoldFont", "Poppins-SemiBold", "Poppins-SemiBold"},
    {"boldFont", "Poppins-Bold", "Poppins-Bold"},
    {"quarterTurns", "0", "0"},
    {"fontFamily", "Poppins", "Poppins"},
    {"anotherFontFamily", "GeFlow", "GeFlow"},
    {"top_bg", "top_bg_en", "top_bg_en"},
    {"anotherLang", "en", "en"},
    {"noConnection", " Unable to connect to the Internet ", "تعذر الاتصال بالإنترنت"},
    {"unExpectedError", "Something went wrong", "حدث خطا"},
    {"authErrorMessage", " Please recreate the account.\n Sorry, your session has expired", "يرجى إعادة إنشاء الحساب\n .عفواً .. انتهت صلاحية الجلسة الخاصة بكم"},
    {"exceededTraialsLimit", "You have exeeded try count", "لقد تخطيت عدد االمحاولات."},
    {"somethingWentWrong", "Error", "حدث خطأ"},
    {"timeoutExeption", " Could not capture, please try again ", "تعذر التقاط الصورة , برجاء إعادة المحاولة"},
    {"faceNotReal", " Your face is not clear", "تعذر وضوح صورة وجهك"},
    {"IsAmlBlackListed", "Kindly check AML to clear your name", "يرجى التحقق من  قائمة غسيل الأموال لمسح اسمك"},
    {"nationalIdAlreadyExist", "National Id Already Exist", "الهوية الوطنية موجودة بالفعل"},
    {"locationAccessFailed", "Location Access Failed", "لم نتمكن من الحصول على الموقع"},
    {"locationAccessFailureMessage", "Couldn't get your location. please check location access from the app settings and try again", "لم يتمكن الحصول على الموقع برجاء التاكد من صلاحية الحصول على الموقع من الاعدادات واعادة المحاولة"},
    {"cameraAccessFailed", " Failed to access the camera", "فشل في الوصول إلى الكاميرا"},
    {"cameraAccessFailedMessage", "Failed to access your camera. please make sure to allow the camera access from settings and try again.", "فشل في الوصول الى الكاميرا. برجاء التاكد من السماح للوصول الى الكاميرا من الاعدادات و المحاولة مرة اخرى"},
    {"authenticationFailed", "Authentication failed", "فشل التحقق"},
    {"successfulRegistration", " Account successfully created", "تم إنشاء الحساب بنجاح"},
    {"successfullStep", " Step completed Successfully!", "تمت الخطوه بنجاح !"},
    {"ekycSuccessfullyDone", " Face matching completed successfully", "تمت عملية مطابقة الوجة بنجاح"},
    {"someThingWentWrong", "Something went wrong", "حدث خطأ ما"},
    {"authenticatedSuccessfully", "\u0650Authentication done successfully", "تم التحقق بنجاح"},
    {"updatedSuccessfully", "Information Updated Successfully", "تم التحديث بنجاح"},
    {"contarctSignedSuccessfully", "Contarct Signed Successfully!", "تم التوقيع بنجاح !"},
    {"termsAndConditionExitPopup", "You must approve terms and conditiond in order to proceed", "يجب الموافقه علي الشروط و الأحكام"},
    {"deleteEmailWarningMessage", "Are you sure you want to delete the email", "هل انت متاكد من حذف الايميل؟"},
    {"deletePhoneWarningMessage", "Are you sure you want to delete the phone", "هل انت متاكد من حذف رقم الهاتف؟"},
    {"emailOtpContentConfirmationMessage", " Are you sure you want to send the OTP to this email?", "هل أنت متأكد من إرسال رمز التحقق على هذا البريد الإلكتروني ؟ "},
    {"phoneOtpContentConfirmationMessage", "Are you sure you want to send the OTP to this number?", "هل أنت متأكد من إرسال رمز التحقق على هذا الرقم ؟ "},
    {"applyForSignatureWarningMessage", "We will contact you to receive the physical token", "سوف نتصل بك لاستلام التوقيع الالكتروني"},
    {"iHaveSignatureWarningMessage", "You would be required to sign documents later on", "سيُطلب منك التوقيع على المستندات لاحقًا"},
    {"youCanChooseOneOption", "You can choose one option", "يمكنك تحديد عنصر واحد"},
    {"exit", "Exit", "خروج"},
    {"retry", "Retry", "اعد المحاولة"},
    {"done", "Done", "تـم"},
    {"continue", "Continue", "استمرار"},
    {"confirm", "Confirm", "تأكـيـد"},
    {"cancel", "Cancel", "إلغاء"},
    {"approve", "Approve", "موافقه "},
    {"delete", "Delete", "حذف"},
    {"settings", "Settings", "الإعدادات"},
    {"skip", "Skip", "تخطـي"},
    {"intro1", " To complete the registration process, a valid national ID must be available ", "لإكمال عملية التسجيل يجب توافر بطاقة رقم قومي سارية"},
    {"intro2", " A face photo will be taken and matched with the photo on the attached ID", "سيتم أخذ صورة ضوئية للوجه ومطابقتها مع الصورة الموجودة بالوثيقة التي تم إرفاقها"},
    {"intro3", " To complete the registration process, a mobile number registered in the user's name must be available", "لإكمال عملية التسجيل يجب توافر رقم محمول مسجل باسم المستخدم"},
    {"intro4", " You must enter your own email to complete the registration process and verify your account", "يجب إدخال بريدك الإلكتروني الخاص لإكمال عملية التسجيل وتوثيق حسابك"},
    {"intro5", "Application password", "إنشاء كلمة المرور الخاصة بالتطبيق"},
    {"intro7", "You must select 3 security questions that you must answer.", "يجب إختيار 3 أسئلة أمان لإتمام عملية التسجيل بنجاح"},
    {"intro9", "Your Id will be verified by an anti-money laundering and anti-terrorism authority", "سيتم التحقق من البطاقة من جهة مكافحة غسيل الأموال والإرهاب"},
    {"intro10", "You must read the terms and conditions and approve it in order to complete the registration", "يجب عليك قراءة الشروط والأحكام والموافقة عليها لإكمال التسجيل"},
    {"intro12", "to sign documents electronically, please follow the instructions on the screen", "لتوقيع المستندات إلكترونيًا، يرجى اتباع التعليمات التي تظهر على الشاشة"},
    {"introPassport", "To complete the registration process, a valid passport must be available", "لإكمال عملية التسجيل يجب توافر جواز سفر ساري"},
    {"introPassportOrNI", "To complete the registration process, a valid national ID or Passport must be available", "للإكمال عملية التسجيل يجب توافر بطاقة رقم قومي سارية أو جواز سفر"},
    {"deviceLocation", "To complete the registration process, you should give location access to the app", "لاكمال عملية التسجيل يجب تفعيل تحديد الموقع للتمكن من تحديد موقعك"},
    {"required_answer", "Required Answer", "حقل مطلوب"},
    {"invalid_answer", "Answer must be less than 150 characters", "الاجابه لا يجب ان تزيد عن ١٥٠ حرف"},
    {"requiredField", "This field is required", "هذا الحقل مطلوب"},
    {"nationalIdFieldValidation", "Invalid national ID. It must be 14 digits", "رقم البطاقة غير صالح. يجب أن يتكون من 14 رقمًا"},
    {"required_email", "Mail is required", "مطلوب بريد إلكتروني"},
    {"invalid_email", "Invalid mail", "بريد إلكتروني غير صحيح"},
    {"required_phone_number", "Mobile number is required", "مطلوب رقم هاتف"},
    {"invalid_phone_number", "Invalid mobile number", "رقم هاتف غير صحيح"},
    {"invalid_password", "Incorrect password", "كلمة مرور غير صحيحة"},
    {"minimum_invalid_password", " Password must not be less than 6 characters ", "كلمة المرور يجب ألا تقل عن 6 أحرف"},
    {"maximum_invalid_password", " Password must not be more than 128 characters", "كلمة المرور يجب ألا تزيد عن 128 حرفاً"},
    {"errorMissingUppercase", "Password must contain at least one uppercase letter", "يجب أن تحتوي كلمة المرور على حرف كبير واحد على الأقل"},
    {"errorMissingLowercase", "Password must contain at least one lowercase letter", "يجب أن تحتوي كلمة المرور على حرف صغير واحد على الأقل"},
    {"errorMissingNumber", "Password must contain at least one number", "يجب أن تحتوي كلمة المرور على رقم واحد على الأقل"},
    {"errorMissingSymbol", "Password must contain at least one symbol", "يجب أن تحتوي كلمة المرور على رمز واحد على الأقل"},
    {"invalid_confirm_password", "Incorrect password confirmation", "تأكيد كلمة المرور غير صحيحة"},
};

// Pairs a key with a texts:: function that must return that key's text in whichever language is
// selected.
struct Accessor {
  std::string_view key;
  // These functions take no argument, so the language can only come from the shared object at call
  // time.
  std::string (*read)();
};

// Three keys appear twice here, continue, intro7 and timerOtpMessage, because two functions read
// each of them.
constexpr Accessor kAccessors[] = {
    {"locationAccessFailed", &texts::locationAccessFailed},
    {"IsAmlBlackListed", &texts::isAmlBlackListed},
    {"acceptTermsAndConditions", &texts::acceptTermsAndConditions},
    {"readTermsAndConditions", &texts::readTermsAndConditions},
    {"eSignature", &texts::eSignature},
    {"iHaveSignature", &texts::iHaveSignature},
    {"applyForSignature", &texts::applyForSignature},
    {"password", &texts::password},
    {"nationalIdDescription", &texts::nationalIdDescription},
    {"passportDescription", &texts::passportDescription},
    {"securityQuestionUpdateAuthenticationContent", &texts::securityQuestionUpdateAuthenticationContent},
    {"skipAuthentication", &texts::skipAuthentication},
    {"settings", &texts::settings},
    {"continue", &texts::continueText},
    {"continue", &texts::continueButtonTitle},
    {"name", &texts::name},
    {"address", &texts::address},
    {"state", &texts::state},
    {"nationalIdNumber", &texts::nationalIdNumber},
    {"cancel", &texts::cancel},
    {"profession", &texts::profession},
    {"religion", &texts::religion},
    {"dateOfExpiry", &texts::dateOfExpiry},
    {"somethingWentWrong", &texts::somethingWentWrong},
    {"cameraAccessFailed", &texts::cameraAccessFailed},
    {"exit", &texts::exitText},
    {"rescan", &texts::rescan},
    {"ekycSuccessfullyDone", &texts::ekycSuccessfullyDone},
    {"start", &texts::start},
    {"documentPreScanContent", &texts::documentPreScanContent},
    {"passportPreScanContent", &texts::passportPreScanContent},
    {"facePreCapContent", &texts::facePreCapContent},
    {"intro1", &texts::intro1},
    {"deviceLocation", &texts::deviceLocation},
    {"introPassport", &texts::introPassport},
    {"introPassportOrNI", &texts::introPassportOrNI},
    {"intro2", &texts::intro2},
    {"intro3", &texts::intro3},
    {"intro4", &texts::intro4},
    {"intro5", &texts::intro5},
    {"intro7", &texts::intro7},
    {"intro7", &texts::securityQuestionsIntro},
    {"intro9", &texts::intro9},
    {"intro10", &texts::intro10},
    {"intro12", &texts::intro12},
    {"iHaveSignatureWarningMessage", &texts::iHaveSignatureWarningMessage},
    {"applyForSignatureWarningMessage", &texts::applyForSignatureWarningMessage},
    {"done", &texts::done},
    {"skip", &texts::skip},
    {"birthDate", &texts::birthDate},
    {"maritalStatus", &texts::maritalStatus},
    {"gender", &texts::gender},
    {"type_your_email", &texts::typeYourEmail},
    {"type_your_password", &texts::typeYourPassword},
    {"newPassword", &texts::newPassword},
    {"type_your_confirm_password", &texts::typeYourConfirmPassword},
    {"type_your_phoneNumber", &texts::typeYourPhoneNumber},
    {"confirmAndContinue", &texts::confirmAndContinue},
    {"sendEmailOtpContent", &texts::sendEmailOtpContent},
    {"sendPhoneOtpContent", &texts::sendPhoneOtpContent},
    {"confirm", &texts::confirm},
    {"emailOtpContentConfirmationMessage", &texts::emailOtpContentConfirmationMessage},
    {"phoneOtpContentConfirmationMessage", &texts::phoneOtpContentConfirmationMessage},
    {"timerOtpMessage", &texts::timerOtpMessage},
    {"timerOtpMessage", &texts::otpTimerMessage},
    {"second", &texts::second},
    {"resend", &texts::resend},
    {"otpSendTo", &texts::otpSendTo},
    {"emailOtpSendTo", &texts::emailOtpSendTo},
    {"edit", &texts::edit},
    {"please_flip_national_id", &texts::pleaseFlipNationalId},
    {"documentNumber", &texts::documentNumber},
    {"successfulRegistration", &texts::successfulRegistration},
    {"nameEn", &texts::nameEn},
    {"nameAr", &texts::nameAr},
    {"passportDocumentNumber", &texts::passportDocumentNumber},
    {"documentCode", &texts::documentCode},
    {"issuingAuthority", &texts::issuingAuthority},
    {"nationality", &texts::nationality},
    {"visualZone", &texts::visualZone},
    {"choosePersonalConfirmation", &texts::choosePersonalConfirmation},
    {"nationalId", &texts::nationalId},
    {"passport", &texts::passport},
    {"locationSuccessText", &texts::locationSuccessText},
    {"getLocationText", &texts::getLocationText},
    {"getLocationButtonText", &texts::getLocationButtonText},
    {"makeDefault", &texts::makeDefault},
    {"addMail", &texts::addMail},
    {"addPhone", &texts::addPhone},
    {"enter_your_answer", &texts::enterYourAnswer},
    {"retry", &texts::retry},
    {"createPassword", &texts::createPassword},
    {"locationAccessFailureMessage", &texts::locationAccessFailureMessage},
    {"deleteEmailWarningMessage", &texts::deleteEmailWarningMessage},
    {"deletePhoneWarningMessage", &texts::deletePhoneWarningMessage},
    {"delete", &texts::deleteText},
    {"authenticatedSuccessfully", &texts::authenticatedSuccessfully},
    {"authenticationFailed", &texts::authenticationFailed},
    {"phoneOtpSent", &texts::phoneOtpSent},
    {"securityQuestionAuthenticationContent", &texts::securityQuestionAuthenticationContent},
    {"cameraAccessFailedMessage", &texts::cameraAccessFailedMessage},
    {"updateNationalId", &texts::updateNationalId},
    {"updatePassport", &texts::updatePassport},
    {"updatePhone", &texts::updatePhone},
    {"updateEmail", &texts::updateEmail},
    {"updateLocation", &texts::updateLocation},
    {"updateSecurityQuestion", &texts::updateSecurityQuestion},
    {"updatePassword", &texts::updatePassword},
    {"updateDevice", &texts::updateDevice},
    {"updatedSuccessfully", &texts::updatedSuccessfully},
    {"youCanChooseOneOption", &texts::youCanChooseOneOption},
    {"forgetPasswordTitle", &texts::forgetPasswordTitle},
    {"forgetIMEITitle", &texts::forgetIMEITitle},
    {"forgetEmailTitle", &texts::forgetEmailTitle},
    {"forgetPhoneNumberTitle", &texts::forgetPhoneNumberTitle},
    {"forgetLocationTitle", &texts::forgetLocationTitle},
    {"forgetPasswordDescription", &texts::forgetPasswordDescription},
    {"forgetIMEIDescription", &texts::forgetIMEIDescription},
    {"forgetEmailDescription", &texts::forgetEmailDescription},
    {"forgetPhoneDescription", &texts::forgetPhoneDescription},
    {"forgetLocationDescription", &texts::forgetLocationDescription},
    {"forgetText", &texts::forgetText},
    {"nationalIdOrPassportNumber", &texts::nationalIdOrPassportNumber},
    {"nationalIdAlreadyExist", &texts::nationalIdAlreadyExist},
    {"sign", &texts::sign},
    {"contarctSignedSuccessfully", &texts::contarctSignedSuccessfully},
    {"termsAndConditionExitPopup", &texts::termsAndConditionExitPopup},
    {"approve", &texts::approve},
    {"successfullStep", &texts::successfullStep},
};
// clang-format on

std::set<std::string_view> allKeys() {
  // This is the union of both lists. A key listed twice, or in both lists, collapses here and
  // fails the count of 308 checked below.
  std::set<std::string_view> keys(kConstantKeys.begin(), kConstantKeys.end());
  keys.insert(kOtherKeys.begin(), kOtherKeys.end());
  return keys;
}

class LocalizationTest : public ::testing::Test {
 protected:
  // English is left selected after every fixture test, so any test that needs Arabic selects it
  // itself.
  void TearDown() override { TalvexLocalizations::shared().setLanguage(LocalizationEnum::en); }
  // A reference to the shared object, so the fixture changes the same state that localized() and
  // the texts:: functions read.
  TalvexLocalizations& localizations = TalvexLocalizations::shared();
};

TEST_F(LocalizationTest, BothTablesHoldExactlyTheKeysOfTheLists) {
  const auto keys = allKeys();
  // 126 constant keys plus 182 other keys give 308. Reaching that count proves the lists hold no
  // duplicates and do not overlap.
  ASSERT_EQ(keys.size(), 308u);
  // Both tables are checked the same way, one after the other.
  for (const auto* table : {&localizations.arabicDictionry(), &localizations.englishDictionary()}) {
    // Equal size, together with containing every listed key, leaves no room for an extra key in
    // either table.
    EXPECT_EQ(table->size(), keys.size());
    // A failure names the missing key.
    for (auto key : keys) EXPECT_TRUE(table->contains(key)) << key;
  }
}

TEST_F(LocalizationTest, FixedTextsAreExactInBothLanguages) {
  // The language is switched for each row, because localized reads whichever table is currently
  // selected. The second switch leaves Arabic selected until the lines below set English again.
  for (const auto& row : kFixedTexts) {
    localizations.setLanguage(LocalizationEnum::en);
    EXPECT_EQ(localized(row.key), row.english) << row.key;
    localizations.setLanguage(LocalizationEnum::ar);
    EXPECT_EQ(localized(row.key), row.arabic) << row.key;
  }
  // Details that are easy to lose when the rows are edited.
  localizations.setLanguage(LocalizationEnum::en);
  // " Please recreate the account." is 29 characters long, so the newline must sit at index 29. An
  // edit that moves or drops the line break fails here.
  EXPECT_EQ(localized("authErrorMessage").find('\n'), std::string(" Please recreate the account.").size());
  // The literal is split because a hex escape keeps taking hex digits: "\x90A" would read as one
  // escape, since the 'A' of Authentication is itself a hex digit.
  EXPECT_TRUE(localized("authenticatedSuccessfully")
                  .starts_with("\xD9\x90"
                               "Authentication"));  // U+0650 first
  // The leading blank stays, and there is no trailing blank after "characters".
  EXPECT_EQ(localized("maximum_invalid_password"), " Password must not be more than 128 characters");
}

// The texts the screens quote for their keys (captions, titles, hints, messages), as each
// screen shows them; surrounding blanks are part of the text.
struct QuotedText {
  // The key to look up, the language to select first, and the exact text the screen shows for it.
  std::string_view key;
  LocalizationEnum language;
  std::string_view text;
};

// clang-format off
constexpr QuotedText kQuotedTexts[] = {
    {"acceptTermsAndConditions", LocalizationEnum::en, "Accept Terms And Conditions"},
    {"addPhone", LocalizationEnum::en, "Add Phone"},
    {"applyForSignature", LocalizationEnum::en, "Apply for signature"},
    {"applyForSignatureWarningMessage", LocalizationEnum::en, "We will contact you to receive the physical token"},
    {"approve", LocalizationEnum::en, "Approve"},
    {"authenticationFailed", LocalizationEnum::en, "Authentication failed"},
    {"cameraAccessFailedMessage", LocalizationEnum::en, "Failed to access your camera. please make sure to allow the camera access from settings and try again."},
    {"cancel", LocalizationEnum::en, "Cancel"},
    {"confirm", LocalizationEnum::en, "Confirm"},
    {"confirmAndContinue", LocalizationEnum::en, "Confirm and continue"},
    {"contarctSignedSuccessfully", LocalizationEnum::en, "Contarct Signed Successfully!"},
    {"continue", LocalizationEnum::en, "Continue"},
    {"done", LocalizationEnum::en, "Done"},
    {"edit", LocalizationEnum::en, "Edit"},
    {"emailOtpSendTo", LocalizationEnum::en, "OTP has been sent to your mail"},
    {"enter_your_answer", LocalizationEnum::en, "Enter your answer"},
    {"eSignature", LocalizationEnum::en, "E-Signature"},
    {"exceededTraialsLimit", LocalizationEnum::en, "You have exeeded try count"},
    {"exit", LocalizationEnum::en, "Exit"},
    {"faceNotReal", LocalizationEnum::en, " Your face is not clear"},
    {"forgetEmailDescription", LocalizationEnum::en, "Have you forgotten the email linked to your registration account?"},
    {"forgetEmailTitle", LocalizationEnum::en, "Forgot Email"},
    {"forgetIMEIDescription", LocalizationEnum::en, "Have you lost your phone and can't log in for registration?"},
    {"forgetIMEITitle", LocalizationEnum::en, "Lost Phone IMEI"},
    {"forgetLocationDescription", LocalizationEnum::en, "Are you experiencing issues accessing your location for registration?"},
    {"forgetLocationTitle", LocalizationEnum::en, "Forgot My Location"},
    {"forgetPasswordDescription", LocalizationEnum::en, "Are you having trouble remembering your password for registration?"},
    {"forgetPasswordTitle", LocalizationEnum::en, "Forgot Password"},
    {"forgetPhoneDescription", LocalizationEnum::en, "Have you lost the phone number associated with your registration account?"},
    {"forgetPhoneNumberTitle", LocalizationEnum::en, "Forgot Phone Number"},
    {"forgetText", LocalizationEnum::en, "There are a few reasons why you may not be able to sign in. Select the option below to see the possible solution."},
    {"getLocationButtonText", LocalizationEnum::en, "Get Location"},
    {"getLocationText", LocalizationEnum::en, "we are going to grab your current location please click on grab location"},
    {"iHaveSignature", LocalizationEnum::en, "I have signature"},
    {"iHaveSignatureWarningMessage", LocalizationEnum::en, "You would be required to sign documents later on"},
    {"intro7", LocalizationEnum::en, "You must select 3 security questions that you must answer."},
    {"invalid_answer", LocalizationEnum::en, "Answer must be less than 150 characters"},
    {"invalid_email", LocalizationEnum::en, "Invalid mail"},
    {"invalid_phone_number", LocalizationEnum::en, "Invalid mobile number"},
    {"IsAmlBlackListed", LocalizationEnum::en, "Kindly check AML to clear your name"},
    {"locationAccessFailed", LocalizationEnum::en, "Location Access Failed"},
    {"locationAccessFailureMessage", LocalizationEnum::en, "Couldn't get your location. please check location access from the app settings and try again"},
    {"locationSuccessText", LocalizationEnum::en, "Location accessed successfully"},
    {"nationalIdAlreadyExist", LocalizationEnum::en, "National Id Already Exist"},
    {"nationalIdNumber", LocalizationEnum::en, "National ID"},
    {"nationalIdOrPassportNumber", LocalizationEnum::en, "National Id Number Or MRZ"},
    {"otpSendTo", LocalizationEnum::en, " OTP has been sent to your number"},
    {"password", LocalizationEnum::en, "Password"},
    {"phoneOtpContentConfirmationMessage", LocalizationEnum::en, "Are you sure you want to send the OTP to this number?"},
    {"phoneOtpSent", LocalizationEnum::en, "OTP has been sent to your phone number"},
    {"readTermsAndConditions", LocalizationEnum::en, "Read Terms And Conditions"},
    {"regularFont", LocalizationEnum::en, "Cairo"},
    {"required_answer", LocalizationEnum::en, "Required Answer"},
    {"required_email", LocalizationEnum::en, "Mail is required"},
    {"required_phone_number", LocalizationEnum::en, "Mobile number is required"},
    {"requiredField", LocalizationEnum::en, "This field is required"},
    {"resend", LocalizationEnum::en, "Resend"},
    {"retry", LocalizationEnum::en, "Retry"},
    {"sendPhoneOtpContent", LocalizationEnum::en, " An OTP will be sent to the number you entered above "},
    {"second", LocalizationEnum::en, "Seconds"},
    {"settings", LocalizationEnum::en, "Settings"},
    {"sign", LocalizationEnum::en, "Sign"},
    {"skip", LocalizationEnum::en, "Skip"},
    {"somethingWentWrong", LocalizationEnum::en, "Error"},
    {"termsAndConditionExitPopup", LocalizationEnum::en, "You must approve terms and conditiond in order to proceed"},
    {"timeoutExeption", LocalizationEnum::en, " Could not capture, please try again "},
    {"timerOtpMessage", LocalizationEnum::en, " Didn't receive the OTP? It will be sent again "},
    {"type_your_email", LocalizationEnum::en, " Enter email"},
    {"type_your_password", LocalizationEnum::en, "Enter password"},
    {"type_your_phoneNumber", LocalizationEnum::en, "Enter your phone number"},
    {"updatedSuccessfully", LocalizationEnum::en, "Information Updated Successfully"},
    {"visualZone", LocalizationEnum::en, "MRZ"},
    {"regularFont", LocalizationEnum::ar, "GE Flow"},
};
// clang-format on

TEST_F(LocalizationTest, EveryQuotedTextIsTheTablesText) {
  // Each row selects its own language, so the single Arabic row at the end is checked in Arabic
  // while all the others are checked in English.
  for (const auto& row : kQuotedTexts) {
    localizations.setLanguage(row.language);
    // The failure message names the key and the language it was checked in.
    EXPECT_EQ(localized(row.key), row.text)
        << row.key << (row.language == LocalizationEnum::ar ? " (Arabic)" : " (English)");
  }
}

TEST_F(LocalizationTest, NoTextIsItselfAKeySoLookingUpATextGivesItBack) {
  // The same 308 keys as the table check, tried in both languages.
  const auto keys = allKeys();
  for (auto language : {LocalizationEnum::ar, LocalizationEnum::en}) {
    localizations.setLanguage(language);
    for (auto key : keys) {
      // A key absent from the table gives itself back, so a text that was also a key would be
      // translated a second time.
      const std::string text = localized(key);
      EXPECT_FALSE(keys.contains(text)) << key << " -> " << text;
      // Localizing an already localized text must give it back unchanged, which follows from the
      // check above only because missing keys give themselves back.
      EXPECT_EQ(localized(text), text) << key;
    }
  }
}

TEST_F(LocalizationTest, MissingKeysGiveThemselves) {
  for (auto language : {LocalizationEnum::ar, LocalizationEnum::en}) {
    localizations.setLanguage(language);
    // "Done" is the English text of done but not a key, and "DONE" shows that keys are
    // case-sensitive. The empty string and a server message holding non-ASCII bytes must also come
    // back as given, in either language.
    for (std::string_view text : {"Cairo", "", "Done", "DONE", "Continue", "server says: \xD9\xA1\xD9\xA2"}) {
      EXPECT_EQ(localized(text), text);
    }
  }
}

TEST_F(LocalizationTest, KeysTheFrameworkShowsHaveTextsInBothLanguages) {
  std::map<LocalizationEnum, std::set<std::string>> texts;
  for (auto language : {LocalizationEnum::ar, LocalizationEnum::en}) {
    localizations.setLanguage(language);
    // These seven keys are among kOtherKeys and have no named constant, yet the framework still
    // shows their texts.
    for (std::string_view key :
         {"generalErrorMessage", "requiredCardExpiry", "invalidCardExpiry", "invalidCardExpiryOldDate",
          "requiredCardHolderName", "invalidCardHolderName", "save_mobile_device"}) {
      const std::string text = localized(key);
      // A text equal to its key would mean the lookup fell back because the key is missing from
      // this table.
      EXPECT_NE(text, key);
      EXPECT_FALSE(text.empty()) << key;
      // Texts are collected per language to test whether they are distinct.
      texts[language].insert(text);
    }
  }
  // Seven distinct texts in each language means no two of these keys share a text, for example the
  // two card-expiry errors.
  EXPECT_EQ(texts[LocalizationEnum::ar].size(), 7u);
  EXPECT_EQ(texts[LocalizationEnum::en].size(), 7u);
}

TEST_F(LocalizationTest, LanguageSwitchChangesLookupsAndConstants) {
  localizations.setLanguage(LocalizationEnum::ar);
  EXPECT_EQ(localizations.language(), LocalizationEnum::ar);
  // The selected table is the Arabic one itself, compared by address, so the lookup reads that
  // table and not a copy of it.
  EXPECT_EQ(localizations.localizationsDictionary(), &localizations.arabicDictionry());
  // The font keys swap between languages: regularFont in Arabic matches secondFont in English, and
  // the reverse.
  EXPECT_EQ(localized("regularFont"), "GE Flow");
  EXPECT_EQ(localized("secondFont"), "Cairo");
  // texts:: functions read the selected table on each call, so the same function gives Arabic here
  // and English after the switch below.
  EXPECT_EQ(texts::done(), "تـم");

  // A second session in English shows English captions, constants included.
  localizations.setLanguage(LocalizationEnum::en);
  EXPECT_EQ(localizations.language(), LocalizationEnum::en);
  EXPECT_EQ(localized("regularFont"), "Cairo");
  EXPECT_EQ(localized("secondFont"), "GE Flow");
  EXPECT_EQ(texts::done(), "Done");
  // continueText and continueButtonTitle both read the key continue, so both must give the same
  // text.
  EXPECT_EQ(texts::continueText(), "Continue");
  EXPECT_EQ(texts::continueButtonTitle(), "Continue");
}

TEST_F(LocalizationTest, EveryConstantReadsItsOwnKey) {
  // 129 rows, including the three keys read by two functions each. Adding or dropping a row
  // changes this count.
  ASSERT_EQ(std::size(kAccessors), 129u);
  for (auto language : {LocalizationEnum::ar, LocalizationEnum::en}) {
    localizations.setLanguage(language);
    // The selected table is read directly, so each accessor is compared with the stored text
    // instead of with localized().
    const auto& table = *localizations.localizationsDictionary();
    for (const auto& accessor : kAccessors) {
      auto found = table.find(accessor.key);
      // ASSERT ends the test at the first key missing from the table, because found would then be
      // end() and must not be dereferenced on the next line.
      ASSERT_NE(found, table.end()) << accessor.key;
      // The accessor runs after setLanguage, so it must pick up the language selected for this
      // pass.
      EXPECT_EQ(accessor.read(), found->second) << accessor.key;
    }
  }
}

TEST(LocalizationBeforeEntry, LookupWithoutSelectedLanguageGivesTheKey) {
  // Runs in a fresh process so that no earlier test has selected a table.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // With the threadsafe style, the child runs the test binary again for this test alone, so no
  // language is selected. language() is then empty, and both localized and texts::exitText fall
  // back to their key.
  EXPECT_EXIT(
      {
        const bool ok =
            !TalvexLocalizations::shared().language() && localized("done") == "done" && texts::exitText() == "exit";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Not a fixture test, so the last line puts English back itself.
TEST(LocalizationThreads, LookupsOnAWorkerWhileTheMainThreadSwitches) {
  auto& localizations = TalvexLocalizations::shared();
  localizations.setLanguage(LocalizationEnum::ar);
  // The worker reads done 2000 times while the main thread switches the table below.
  std::thread worker([] {
    for (int i = 0; i < 2000; ++i) {
      const std::string text = localized("done");
      // Each read must be exactly one of the two texts of done and never anything else, whichever
      // table was selected when the read began.
      ASSERT_TRUE(text == "Done" || text == "تـم") << text;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    // Even i selects English and odd i selects Arabic. The last pass has i = 1999, so Arabic is
    // left selected, which the final line undoes.
    localizations.setLanguage(i % 2 == 0 ? LocalizationEnum::en : LocalizationEnum::ar);
  }
  // The join comes before the restore, so all of the worker's reads take place while the main
  // thread is switching.
  worker.join();
  localizations.setLanguage(LocalizationEnum::en);
}

}  // namespace
}  // namespace talvex
