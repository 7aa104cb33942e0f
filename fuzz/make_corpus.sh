#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets:
#   corpus/replies/  fuzz_replies: the gateway's replies of every record family as plain JSON and as
#                    {"Data": ...} envelopes sealed with the fuzzer's key, failure bodies of non-2xx
#                    statuses, and empty bodies; each file is the two selector bytes (see
#                    replies_fuzzer.cpp) followed by the body
#   corpus/files/    fuzz_files: strings files, bundle settings, scenarios, host scripts and flags,
#                    documents, the capture stand-in's pictures and liveness records
#   corpus/text/     fuzz_text: masks, validator inputs and one-time-code edits
#   corpus/gateway/  fuzz_gateway: request bodies (JSON, envelopes sealed with the fuzzer's key, texts),
#                    one after a request head
# Crash inputs kept as regression seeds live beside them as crash-* files and are not rewritten.
# Run once after changing an input layout, and commit the files.
set -euo pipefail
# Lengths below count bytes.
export LC_ALL=C
cd "$(dirname "$0")"

# byte N: the byte of value N.
byte() { printf "\\$(printf '%03o' "$1")"; }
# joined PART...: the parts separated by NUL bytes.
joined() {
  local first=1 part
  for part in "$@"; do
    ((first)) || printf '\0'
    printf '%s' "$part"
    first=0
  done
}
# put NAME SELECTOR: writes the selector byte and standard input to $out/NAME.
put() { { byte "$2"; cat; } >"$out/$1"; }
# fresh DIR: empties DIR of everything but kept crash inputs.
fresh() {
  mkdir -p "$1"
  find "$1" -type f ! -name 'crash-*' -delete
}

# A JPEG of 16x8 pixels in two colours, written by libjpeg-turbo at quality 30.
sample_jpeg=/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABsSFBcUERsXFhceHBsgKEIrKCUlKFE6PTBCYFVlZF9VXVtqeJmBanGQc1tdhbWGkJ6jq62rZ4C8ybqmx5moq6T/2wBDARweHigjKE4rK06kbl1upKSkpKSkpKSkpKSkpKSkpKSkpKSkpKSkpKSkpKSkpKSkpKSkpKSkpKSkpKSkpKSkpKT/wAARCAAIABADASIAAhEBAxEB/8QAFgABAQEAAAAAAAAAAAAAAAAAAAIE/8QAFRABAQAAAAAAAAAAAAAAAAAAABL/xAAVAQEBAAAAAAAAAAAAAAAAAAAAAv/EABkRAAIDAQAAAAAAAAAAAAAAAAADAQIEMf/aAAwDAQACEQMRAD8AmWCQFqqXqnh//9k=

out=corpus/replies
fresh "$out"

# The UTF-16LE bytes of "FuzzCipherKey-16" as hex: the AES-256 key of the envelopes.
key=$(printf 'FuzzCipherKey-16' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -d ' \n')
iv=00000000000000000000000000000000

seal() { printf '%s' "$1" | openssl enc -aes-256-cbc -K "$key" -iv "$iv" | base64 -w0; }

# Status indexes into kStatuses.
declare -A status=([200]=0 [201]=1 [202]=2 [204]=3 [400]=9 [401]=10 [404]=12 [422]=14 [500]=16 [503]=18)

# seed NAME ENCRYPTED(0/1) FILE(0/1) STATUS RECORD BODY
seed() {
  local name=$1 enc=$2 file=$3 code=$4 record=$5 body=$6
  local first=$(((status[$code] << 2) | (file << 1) | enc))
  {
    printf "\\$(printf '%03o' "$first")\\$(printf '%03o' "$record")"
    if [[ $enc == 1 && -n $body ]]; then
      printf '{"Data":"%s"}' "$(seal "$body")"
    else
      printf '%s' "$body"
    fi
  } >"$out/$name"
}

token='{"token":"gw-onboarding-1","expirationDate":"2026-12-13T14:51:25Z"}'
request='{"requestId":"gw-request-1"}'
steps='[{"registrationStepId":1,"registrationStepName":"National ID","minAccuracyThreshold":60,"maxAccuracyThreshold":90,"organizationRegStepSettings":[{"registrationStepSettingId":4,"registrationStepSettingName":"National ID"},{"registrationStepSettingId":6,"registrationStepSettingName":"Passport"}]},{"registrationStepId":3,"registrationStepName":"Face match"}]'
current='{"currentStepSettings":null,"nextStepSettings":null,"status":3}'
next='{"currentStepSettings":{"registrationStepId":1,"registrationStepName":"National ID"},"nextStepSettings":{"registrationStepId":3},"status":1}'
wrapped='{"statusCode":200,"operationMessage":"ok","operationStatus":1,"data":[{"registrationStepId":2}]}'
applicant='{"value":"gw-applicant-1"}'
flag='{"value":true}'
countries='[{"id":1,"name":"Saudi Arabia","code":"966","countryISOCode":"SA","phoneNumberRegex":"^(5[0-9]{8})$"},{"id":null,"name":"Egypt","code":"20"}]'
phones='[{"phoneNumber":"01098765432","isDefault":true},{"phoneNumber":"01112223334","isDefault":false}]'
emails='[{"email":"applicant@example.com","isDefault":true}]'

for enc in 0 1; do
  env=$([[ $enc == 1 ]] && echo secure || echo plain)
  seed "$env-token" $enc 0 200 0 "$token"
  seed "$env-initialize" $enc 0 200 1 "$request"
  seed "$env-steps-empty" $enc 0 200 2 "[]"
  seed "$env-steps" $enc 0 200 8 "$steps"
  seed "$env-current-step-done" $enc 0 200 3 "$current"
  seed "$env-current-step-next" $enc 0 200 3 "$next"
  seed "$env-log-ack" $enc 0 200 4 "{}"
  seed "$env-created" $enc 0 201 4 "{}"
  seed "$env-no-content" $enc 0 204 4 ""
  seed "$env-empty-200" $enc 0 200 0 ""
  seed "$env-accepted-empty" $enc 0 202 4 ""
  seed "$env-applicant" $enc 0 200 5 "$applicant"
  seed "$env-flag" $enc 0 200 6 "$flag"
  seed "$env-wrapped-steps" $enc 0 200 7 "$wrapped"
  seed "$env-countries" $enc 0 200 12 "$countries"
  seed "$env-phones" $enc 0 200 13 "$phones"
  seed "$env-emails" $enc 0 200 14 "$emails"
  seed "$env-wrong-code" $enc 0 400 4 '{"message":"The code is not correct"}'
  seed "$env-401" $enc 0 401 0 '{"error":["expired"],"message":"m"}'
  seed "$env-400" $enc 0 400 0 '{"message":"bad input"}'
  seed "$env-400-empty-record" $enc 0 400 0 '{}'
  seed "$env-404" $enc 0 404 0 '{"error":["gone"]}'
  seed "$env-500" $enc 0 500 0 '{"error":["x"]}'
done
# Bodies that are no envelope, an envelope string literal, and a sealed file.
seed plain-422-not-json 0 0 422 0 'not json'
seed plain-503-raw 0 0 503 0 'busy'
seed secure-401-html 0 0 401 0 '<html>denied</html>'
seed secure-not-envelope 1 0 200 0 ''
printf '\001\000not an envelope' >"$out/secure-not-envelope"
seed secure-literal 1 0 200 1 '"{\"requestId\":\"7\"}"'
seed secure-file 1 1 200 0 "$(printf 'PDF-1.4 stand-in document' | base64 -w0)"

# The other record families, read as plain JSON (record indexes of decodeRecord).
customer='{"customerId":"c-1","fullName":"Mona Adel","fullNameAr":"منى عادل","birthdate":"1990-01-01T00:00:00","idNumber":"29001011234567","gender":"F","detectedAge":34,"documentTypeId":"1","maritalStatus":null}'
seed plain-customer 0 0 200 9 "$customer"
seed secure-customer 1 0 200 9 "$customer"
seed plain-customer-male 0 0 200 9 '{"gender":"male","detectedAge":-1}'
seed plain-customer-bad-gender 0 0 200 9 '{"gender":"x"}'
seed plain-authentication-steps 0 0 200 10 '[{"authenticationStepId":1},{"authenticationStepId":4},{"authenticationStepId":null},{},7]'
seed secure-authentication-steps 1 0 200 10 '[{"authenticationStepId":2},{"authenticationStepId":18446744073709551615}]'
seed plain-security-question 0 0 200 11 '{"id":3,"question":"Your first school?"}'
seed secure-security-question 1 0 200 11 '{"id":3,"question":"Your first school?"}'
seed plain-security-question-missing 0 0 200 11 '{"id":3}'
# The upload replies of the document and face steps: the national-ID reply (record 17) with the
# card's customer record, and the "10103" refusal; the passport reply (16); the selfie reply (15).
seed plain-national-id-upload 0 0 200 17 '{"isSuccess":true,"customerData":'"$customer"'}'
seed secure-national-id-upload 1 0 200 17 '{"isSuccess":true,"customerData":'"$customer"'}'
seed plain-national-id-registered 0 0 200 17 '{"isSuccess":false,"errorCode":"10103","message":"Applicant 98765, already registered"}'
seed plain-passport-upload 0 0 200 16 '{"isSuccess":true,"passportData":{"customerId":"c-2","fullNameEn":"Omar Nabil","documentNumber":"A1234567","visualZone":"P<EGYNABIL<<OMAR","expirationDate":"2031-05-01T00:00:00"}}'
seed secure-passport-refused 1 0 200 16 '{"isSuccess":false,"message":"The passport could not be read"}'
seed plain-selfie-upload 0 0 200 15 '{"isSuccess":true,"data":{"customer_Id":"c-1","photoMatched":true,"photoMatchPercentage":93,"detectedAge":34}}'
seed secure-selfie-no-match 1 0 200 15 '{"isSuccess":true,"message":"no match","data":{"photoMatched":false,"photoMatchPercentage":12.5}}'
# The update mode (records 18-24): the steps list, the verification method of an item, the code
# sending replies (where the code went), the add replies of the contact items and the question list.
update_steps='[{"updateStepId":8,"lastUpdatedDate":"2026-01-15T10:30:00"},{"updateStepId":1,"lastUpdatedDate":"2026-01-15T10:30:00"},{"updateStepId":4}]'
questions='[{"id":1,"question":"What was the name of your first school?"},{"id":2,"question":"What is your mother'"'"'s maiden name?"},{"id":3,"question":"What was the name of your first pet?"}]'
seed plain-update-steps 0 0 200 18 "$update_steps"
seed secure-update-steps 1 0 200 18 "$update_steps"
seed plain-update-steps-unknown 0 0 200 18 '[{"updateStepId":99},{"updateStepId":"8"},{}]'
seed plain-update-method 0 0 200 19 '{"value":2}'
seed secure-update-method 1 0 200 19 '{"value":3}'
seed plain-update-method-unknown 0 0 200 19 '{"value":0}'
seed plain-update-email-code 0 0 200 20 '{"email":"d***o@example.com"}'
seed plain-update-phone-code 0 0 200 21 '{"phoneNumber":"+20 10****5678"}'
seed secure-update-add-phone 1 0 200 22 '{"id":2}'
seed plain-update-add-email 0 0 200 23 '{"id":2}'
seed plain-update-add-no-id 0 0 200 22 '{"id":"2"}'
seed plain-update-questions 0 0 200 24 "$questions"
seed secure-update-questions 1 0 200 24 "$questions"
seed plain-update-questions-repeated 0 0 200 24 '[{"id":1,"question":"A"},{"id":1,"question":"B"},{"id":2}]'
# The forget mode (25, 26): its steps list and the default e-mail address.
forget_steps='[{"updateStepId":8,"lastUpdatedDate":"2026-01-10T09:30:00"},{"updateStepId":5,"lastUpdatedDate":"2026-02-01T12:00:00"},{"updateStepId":6,"lastUpdatedDate":null},{"updateStepId":3},{"updateStepId":4}]'
seed plain-forget-steps 0 0 200 25 "$forget_steps"
seed secure-forget-steps 1 0 200 25 "$forget_steps"
seed plain-forget-steps-unknown 0 0 200 25 '[{"updateStepId":42},{"updateStepId":null},7]'
seed plain-forget-default-mail 0 0 200 26 '{"value":"applicant@example.com"}'
seed secure-forget-default-mail 1 0 200 26 '{"value":"applicant@example.com"}'
# Contract signing (27-29): the version with its sections, the code sending and the signature.
contract='{"contractID":12,"contractVersionNumber":3,"contractVersionDetailModel":[{"sectionOrder":1,"signContractTextEnum":1},{"sectionOrder":2,"signContractTextEnum":1},{"sectionOrder":3,"signContractTextEnum":1}]}'
seed plain-contract-version 0 0 200 27 "$contract"
seed secure-contract-version 1 0 200 27 "$contract"
seed plain-contract-no-sections 0 0 200 27 '{"contractID":12,"contractVersionNumber":3,"contractVersionDetailModel":[]}'
seed plain-contract-code-sent 0 0 200 28 '{"phoneNumber":"+2010*****678"}'
seed secure-contract-signed 1 0 200 29 '{"status":1}'
# The terms' template id (30), a compliance check's answer (31) and the electronic signature's
# national-ID answer (32).
seed plain-terms-id 0 0 200 30 '{"status":12}'
seed secure-terms-id 1 0 200 30 '{"status":12}'
seed plain-terms-id-text 0 0 200 30 '{"status":"12"}'
seed plain-compliance-passed 0 0 200 31 '{"status":true}'
seed secure-compliance-refused 1 0 200 31 '{"status":false}'
seed plain-esign-national-id 0 0 200 32 'false'
seed secure-esign-national-id 1 0 200 32 'true'
# The national-ID photo (first byte with its top bit set; 0xC0 is status 200, 0x90 status 404): a
# PNG capture sample, a JPEG (16x8, two colours, libjpeg-turbo at quality 30) and text.
jpeg=$sample_jpeg
{ byte 192; byte 0; cat ../examples/host/captures/front.png; } >"$out/photo-png"
{ byte 192; byte 0; printf '%s' "$jpeg" | base64 -d; } >"$out/photo-jpeg"
{ byte 192; byte 0; printf 'not a picture'; } >"$out/photo-text"
{ byte 144; byte 0; cat ../examples/host/captures/face.png; } >"$out/photo-404"
# Arrays nested past the bound on outside JSON (platform/foundation/json_nesting.h). Replies and
# scenarios some 60000 levels deep overflowed the stack when logged or served; the regression tests
# keep inputs of that size, which are too large for a seed.
deep=$(printf '%*s' 300 '' | tr ' ' '[')$(printf '%*s' 300 '' | tr ' ' ']')
seed plain-deep-nesting 0 0 200 2 "$deep"
echo "wrote $(ls "$out" | wc -l) seeds to fuzz/$out"

# fuzz_files: byte 0 picks the reader (0 strings, 1 bundle, 2 scenario, 3 script, 4 host flags,
# 5 PDF document, 6 capture picture or liveness record).
out=corpus/files
fresh "$out"
head -n 12 ../TalvexFramework/resources/en.lproj/enLocalizable.strings | put strings-en 0
head -n 12 ../TalvexFramework/resources/ar.lproj/*.strings | put strings-ar 0
printf '%s\n' '/* escapes */' '"quote" = "Say \"hi\"\n\U00E9 \UD83D\UDE00";' 'bare.key-1 = value;' '"alone";' \
  '"later" = "one"; "later" = "two"; // wins' | put strings-escapes 0
printf '"key" = "UTF-16 text";\n' | iconv -f UTF-8 -t UTF-16 | put strings-utf16 0
printf '"open" = "no end' | put strings-unterminated 0
joined "$(cat ../TalvexFramework/resources/Info.json)" "$(cat ../TalvexFramework/resources/Colors.json)" | put bundle 1
joined '{"CFBundleIdentifier":"com.talvex.TalvexFramework","TalvexApiHost":7}' '{"primaryColor":"#0B5FA5","errorColor":"#GG0000"}' | put bundle-odd 1
printf '[1,2]' | put bundle-not-object 1
cat <<'JSON' | put scenario 2
{"requireToken": false,
 "routes": {
  "/Auth/GenerateOnboardingSessionToken": {"status": 200, "body": {"token": "abc"}},
  "/onboarding/Request/GetCurrentStep": {"replies": [{"body": {"status": 3}}, {"status": 500}]},
  "/Applicant/GetApplicantId": {"drop": true, "requireToken": true},
  "/Configuration/GetStepsConfiguration": {"delayMs": 300, "body": []},
  "/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps": {"raw": "not json", "contentType": "text/plain"},
  "/forget/ForgetRequest/Initialize/*": {"status": 204}
 }}
JSON
printf '{"routes": {"/x": {"status": 4294967496}}}' | put scenario-large-status 2
printf '{"routes": {"x": {}}}' | put scenario-bad-route 2
printf '{"routes": {"/x": {"body": %s}}}' "$deep" | put scenario-deep-body 2
put script 3 <../examples/host/scripts/onboarding.json
printf '[{"type": {"id": "phoneField", "text": "0100"}}, {"popup": "close"}, {"popup": "Continue"}, {"tap": "b"}]' | put script-all 3
printf '[{"wait": ""}]' | put script-empty-text 3
joined --mode update --applicant-id a-1 --update-steps 8,1 --timeout 0.5 --transcript json | put flags-update 4
joined --mode authentication --level-of-trust l-1 --applicant-id a-1 --environment staging --language ar | put flags-authentication 4
joined --mode signContract --applicant-id a --contract-template-id 12 --contract-param p --skip-tutorial | put flags-contract 4
joined --exit-step 3 --forced-document-type passport --egyptian-national-id --script s.json --interactive | put flags-exclusive 4
joined --tenant-id "" --request-id r --correlation-id c --timeout 1e400 | put flags-refused 4
# Documents for the web view: one page of text, and the same cut short.
pdf='%PDF-1.4
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >> endobj
4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj
5 0 obj << /Length 44 >> stream
BT /F1 12 Tf 56 790 Td (Terms) Tj ET
endstream endobj
trailer << /Root 1 0 R >>
%%EOF
'
printf '%s' "$pdf" | put pdf-one-page 5
printf '%s' "${pdf:0:120}" | put pdf-cut 5
# The capture stand-in's folder: pictures (PNG and JPEG, whole and cut short) and liveness records.
put capture-png 6 <../examples/host/captures/front.png
printf '%s' "$sample_jpeg" | base64 -d | put capture-jpeg 6
head -c 100 ../examples/host/captures/back.png | put capture-png-cut 6
printf '%s' "$sample_jpeg" | base64 -d | head -c 150 | put capture-jpeg-cut 6
put capture-liveness 6 <../examples/host/captures/liveness.json
printf '{"score": 1e400, "video": "../liveness.mp4"}' | put capture-liveness-odd 6
echo "wrote $(ls "$out" | wc -l) seeds to fuzz/$out"

# fuzz_text: byte 0 picks the part (0 mask, 1 validators, 2 one-time-code field).
out=corpus/text
fresh "$out"
{ byte 0; joined '##/##' '1234'; } | put veil-date 0
{ byte 1; joined '+20 ### ### ####' '1001234567'; } | put veil-phone-exhaustive 0
{ byte 3; joined 'AA-##-**' 'é' '#' '*' 'A'; } | put veil-placeholders 0
{ byte 2; joined '٣٣/ee' '٣٣ab' '٣' 'e' 'é'; } | put veil-arabic-placeholders 0
{ byte 1; joined 'AA##' 'e'$'\xcc\x81''x12'; } | put veil-combining 0
joined 'Passw0rd!' | put validators-password 1
joined 'someone@example.com' | put validators-email 1
joined '12/2030' | put validators-expiry 1
joined 'John Smith' | put validators-holder 1
joined '29001011234567' | put validators-national-id 1
joined '123456789' | put validators-mobile 1
joined 'Caf'$'\xc3\xa9' 'Cafe'$'\xcc\x81' | put validators-retyped 1
# Edits: kind (0 replace, 1 insert, 2 delete, 3 clear), location, length, n, n bytes.
edit() { byte "$1"; byte "$2"; byte "$3"; byte "${#4}"; printf '%s' "$4"; }
{ byte 4; byte 9; edit 1 0 0 1; edit 1 0 0 2; edit 1 0 0 34; edit 2 0 0 ''; edit 1 0 0 3456; } | put otp-typing 2
{ byte 4; byte 3; edit 0 0 0 '1234567890'; edit 3 0 0 ''; edit 0 0 0 12; } | put otp-paste 2
{ byte 0; byte 0; edit 0 0 0 1; edit 0 0 1 '9'; edit 0 255 255 x; } | put otp-replace 2
{ byte 21; byte 5; edit 1 0 0 $'\xf0\x9f\x98\x80'; edit 2 0 0 ''; edit 1 0 0 '1'; } | put otp-surrogates 2
echo "wrote $(ls "$out" | wc -l) seeds to fuzz/$out"

# fuzz_gateway: a request's body (after a head ending in an empty line, when there is one).
out=corpus/gateway
fresh "$out"
printf '%s' "$token" >"$out/json-object"
printf '{"image":"%s","side":"front"}' "$sample_jpeg" >"$out/json-picture"
printf '{"data":"%s"}' "$(seal "$request")" >"$out/envelope"
printf '\xef\xbb\xbf{"data":"%s"}' "$(seal "$request")" >"$out/envelope-bom"
printf '{"data":"%s","n":9e308}' "$(seal "$request")" >"$out/envelope-9e308"
printf '[0e309,%s]' "$(printf '%*s' 400 '' | tr ' ' 7)e-300" >"$out/numbers"
printf '{"a":1}\0{"hidden":"SECRET"}' >"$out/nul-then-more"
printf '["%s\xf0' "$(printf '%*s' 40 '' | tr ' ' a)" >"$out/ends-in-lead-byte"
printf '{"s":"\\u00e9\\ud83d\\ude00\\n\\"","k\\/":"%s"}' "$(printf '%*s' 300 '' | tr ' ' q)" >"$out/escapes"
printf 'POST /api/v1/Auth/GenerateOnboardingSessionToken HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}' >"$out/head-and-body"
printf 'plain text' >"$out/text"
echo "wrote $(ls "$out" | wc -l) seeds to fuzz/$out"
